#include "editors/frame/CRecordPanel.h"

#include "ui/controls/PlainLabel.h"
#include "ui/controls/SetReadOnlyFieldText.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace {

// Left of a field's caption the panel has only its frame.
constexpr int kFrameMargin = 6;

// The caption's place given in the template, widened to the left as far as the frame allows when the
// screen's font writes the text wider than the template's font did.
QRect CaptionPlace(const QRect& place, int textWidth) {
    QRect widened = place;
    widened.setLeft(std::min(place.left(), std::max(kFrameMargin, place.right() + 1 - textWidth)));
    return widened;
}

} // namespace

CRecordPanel::CRecordPanel(QWidget* owner, QSize size) : CDockedPanel(owner, size, DockCorner::BottomRight) {
    AddCloseButton();
}

CRecordPanel::~CRecordPanel() = default;

bool CRecordPanel::OpenRecord(const std::string& idText, const std::string& name) {
    // The panel was fitted to the texts of the first record it showed: a longer one widens its field
    // where there is room, shows its start, and is told whole by the tooltip and to a screen reader.
    if (auto* id = ItemAs<QLineEdit>(kIdRecordId))
        SetReadOnlyFieldText(*id, QString::fromStdString(idText));
    if (auto* field = ItemAs<QLineEdit>(kIdRecordName))
        SetReadOnlyFieldText(*field, QString::fromStdString(name));
    return LoadRecord();
}

void CRecordPanel::TextsFitted() {
    // The first record opens before the panel first shows and is fitted to its texts (and a font
    // change fits it again): what the fields show of the id and name is judged in their new widths,
    // so that a name the fitting made room for is not its own tooltip and description as well.
    for (const int id : {kIdRecordId, kIdRecordName}) {
        if (auto* field = ItemAs<QLineEdit>(id))
            SetReadOnlyFieldText(*field, field->text());
    }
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
    auto* caption = new PlainLabel(label, this);
    const int textWidth = caption->fontMetrics().horizontalAdvance(label);
    caption->setGeometry(CaptionPlace(labelPlace, textWidth));
    // A caption that still does not fit shows its beginning rather than its colon.
    caption->setAlignment((caption->width() >= textWidth ? Qt::AlignRight : Qt::AlignLeft) |
                          Qt::AlignVCenter);
    auto* field = new QLineEdit(this);
    field->setReadOnly(true);
    field->setGeometry(fieldPlace);
    // The label names the field for a screen reader; the colon is for the eye.
    field->setAccessibleName(QString(label).remove(QLatin1Char(':')));
    caption->setBuddy(field);
    PaintAsStatic(field);
    RegisterItem(id, field);
}
