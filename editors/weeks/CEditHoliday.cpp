/*
 * Builds the fixed-size holiday dialog from one PaidHolidays::Holiday, placing every control in
 * dialog units. The check box enables the make-up date edit. OnOK copies the name and the make-up
 * date back into m_holiday. OnDelete, once confirmed, sets m_deleteRequested. Both end the dialog
 * with kIdOk, so after OK the caller checks DeleteRequested before taking Edited.
 */
#include "editors/weeks/CEditHoliday.h"

#include "common/DateTime.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IMessageBox.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/controls/PlainLabel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

CEditHoliday::CEditHoliday(QWidget* parent, const PaidHolidays::Holiday& holiday)
    : plat::DialogBase(parent), m_holiday(holiday), m_name(new QLineEdit(this)),
      m_makeUpDay(new QCheckBox(this)), m_makeUpDate(new QDateEdit(this)) {
    setWindowTitle(QStringLiteral("Ünnepnap szerkesztése - ") + QString::fromStdString(holiday.date));
    // The size is given in dialog units and converted, so the layout scales with the font.
    setFixedSize(plat::DluRectToPixels(0, 0, 316, 46).size());

    auto* nameLabel = new PlainLabel(QStringLiteral("Megnevezés:"), this);
    nameLabel->setGeometry(plat::DluRectToPixels(7, 8, 44, 12));
    nameLabel->setBuddy(m_name);
    m_name->setGeometry(plat::DluRectToPixels(53, 7, 190, 13));
    m_name->setText(QString::fromStdString(holiday.name));
    m_name->setAccessibleName(QStringLiteral("Megnevezés"));
    RegisterItem(kIdName, m_name);

    m_makeUpDay->setText(QStringLiteral("Ledolgozandó"));
    m_makeUpDay->setGeometry(plat::DluRectToPixels(7, 26, 60, 12));
    m_makeUpDay->setAccessibleName(QStringLiteral("Ledolgozandó"));
    RegisterItem(kIdMakeUpDay, m_makeUpDay);
    m_makeUpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_makeUpDate->setGeometry(plat::DluRectToPixels(69, 25, 60, 13));
    m_makeUpDate->setAccessibleName(QStringLiteral("Ledolgozás napja"));
    // Disabled until the check box is ticked; the toggled connection below keeps them in step.
    m_makeUpDate->setEnabled(false);
    // The holiday's own ISO date is the starting value, so a box ticked for the first time
    // proposes that day.
    m_makeUpDate->setDate(QDate::fromString(QString::fromStdString(holiday.date), Qt::ISODate));
    RegisterItem(kIdMakeUpDate, m_makeUpDate);
    // A make-up date that fails to parse (year 0) keeps the holiday's date in the edit, but the
    // box is still ticked.
    if (PaidHolidays::HasMakeUpDate(holiday.makeUpDate)) {
        const SYSTEMTIME makeUp = ParseDateTime(holiday.makeUpDate);
        if (makeUp.wYear != 0)
            m_makeUpDate->setDate(QDate(makeUp.wYear, makeUp.wMonth, makeUp.wDay));
        m_makeUpDate->setEnabled(true);
        m_makeUpDay->setChecked(true);
    }
    // Toggling only enables or disables the date edit; its date is kept either way.
    connect(m_makeUpDay, &QCheckBox::toggled, m_makeUpDate, &QWidget::setEnabled);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(plat::DluRectToPixels(259, 7, 50, 14));
    ok->setAccessibleName(QStringLiteral("OK"));
    RegisterItem(plat::kIdOk, ok);
    auto* remove = new QPushButton(QStringLiteral("Ünnepnap törlése"), this);
    remove->setGeometry(plat::DluRectToPixels(239, 25, 70, 14));
    remove->setAccessibleName(QStringLiteral("Ünnepnap törlése"));
    // A day not stored yet has nothing to delete, so the button is hidden.
    remove->setVisible(holiday.stored);
    RegisterItem(kIdDelete, remove);
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    // The tab order follows the layout from top left: name, check box, date, OK, delete.
    setTabOrder(m_name, m_makeUpDay);
    setTabOrder(m_makeUpDay, m_makeUpDate);
    setTabOrder(m_makeUpDate, ok);
    setTabOrder(ok, remove);
}

CEditHoliday::~CEditHoliday() = default;

void CEditHoliday::OnOK() {
    m_holiday.name = m_name->text().toStdString();
    if (m_makeUpDay->isChecked()) {
        const QDate date = m_makeUpDate->date();
        char text[32];
        // Month and day are zero-padded, the year is not: month 3, day 7 end in "-03-07".
        std::snprintf(text, sizeof text, "%u-%02u-%02u", static_cast<unsigned>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        m_holiday.makeUpDate = text;
    } else {
        // An unticked box stores an empty make-up date, whatever the date edit holds.
        m_holiday.makeUpDate.clear();
    }
    EndDialog(plat::kIdOk);
}

void CEditHoliday::OnDelete() {
    // Any answer but Yes leaves the dialog open with nothing flagged.
    if (plat::ShowMessage(this, kDeleteQuestion, windowTitle().toStdString(), plat::MessageButtons::YesNo,
                          plat::MessageIcon::Question) != plat::MessageAnswer::Yes)
        return;
    m_deleteRequested = true;
    // Deletion also ends with kIdOk, without copying the edits into m_holiday.
    EndDialog(plat::kIdOk);
}

void CEditHoliday::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Draws the docked panels' background instead of the default dialog fill.
    CDockedPanel::PaintPanelBackground(painter, size());
}
