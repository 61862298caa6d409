#include "editors/frame/CRecordPanel.h"

#include <QLabel>
#include <QLineEdit>

CRecordPanel::CRecordPanel(QWidget* owner, QSize size) : CDockedPanel(owner, size, DockCorner::BottomRight) {
    AddCloseButton();
}

CRecordPanel::~CRecordPanel() = default;

bool CRecordPanel::OpenRecord(const std::string& idText, const std::string& name) {
    if (auto* id = ItemAs<QLineEdit>(kIdRecordId))
        id->setText(QString::fromStdString(idText));
    if (auto* field = ItemAs<QLineEdit>(kIdRecordName))
        field->setText(QString::fromStdString(name));
    return LoadRecord();
}

std::string CRecordPanel::RecordIdText() const {
    const auto* id = ItemAs<QLineEdit>(kIdRecordId);
    return id != nullptr ? id->text().toStdString() : std::string();
}

std::string CRecordPanel::RecordName() const {
    const auto* name = ItemAs<QLineEdit>(kIdRecordName);
    return name != nullptr ? name->text().toStdString() : std::string();
}

void CRecordPanel::AddRecordField(int id, const QString& label, const QRect& labelPlace,
                                  const QRect& fieldPlace) {
    auto* caption = new QLabel(label, this);
    caption->setGeometry(labelPlace);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* field = new QLineEdit(this);
    field->setReadOnly(true);
    field->setGeometry(fieldPlace);
    // The label names the field for a screen reader; the colon is for the eye.
    field->setAccessibleName(QString(label).remove(QLatin1Char(':')));
    caption->setBuddy(field);
    PaintAsStatic(field);
    RegisterItem(id, field);
}
