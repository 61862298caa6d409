#pragma once

class QLabel;
class QString;

// Shows a value in a label of a fixed place under its caption, such as a panel's "[id] name" of the user
// who passed. The label's accessible name stays its caption and the value is its accessible
// description, so that a screen reader reads both; a value the label cannot show whole is also its
// tooltip, which a value that fits clears, so that no earlier value stays there.
void SetValueLabelText(QLabel& label, const QString& text);
