#pragma once

class QLineEdit;
class QString;

// Shows a value in a read-only field, such as the chosen group's "[id] path": the field widens along
// its row as far as the text needs and its room allows (FieldRoomRight), never past its frame, over
// another control or past the window's edge, and never narrows. The text shows from its start, the
// id, not its end; a text the room cannot hold whole is also the field's tooltip and accessible
// description, which are cleared for a text that fits, so that no earlier value stays there.
void SetReadOnlyFieldText(QLineEdit& field, const QString& text);
