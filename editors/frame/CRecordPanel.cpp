#include "editors/frame/CRecordPanel.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>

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
