#pragma once

#include "platform/qt/IMessageBox.h"

namespace plat {

// QMessageBox in its own event loop. Escape answers Cancel where there is one and No on Yes/No.
class QtMessageBox final : public IMessageBox {
public:
    MessageAnswer Show(QWidget* parent, const MessageRequest& request) override;
};

} // namespace plat
