#pragma once

#include "platform/qt/IMenuChooser.h"

namespace plat {

// A QMenu built from the model, run with exec() at the position.
class QtMenuChooser final : public IMenuChooser {
public:
    unsigned Choose(QWidget* parent, const PopupMenu& menu, const QPoint& globalPosition) override;
};

} // namespace plat
