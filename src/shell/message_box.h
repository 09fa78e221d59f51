#pragma once

#include "core/plot/plot_procedure.h"

namespace quillon {

// The program's message box: caption "Quillon", no icon, one button "确定", modal.
class MessageBoxSink : public MessageSink {
public:
    void showMessage(const QString& text) override;
};

} // namespace quillon
