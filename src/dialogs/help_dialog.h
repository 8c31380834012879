#pragma once

#include "ui/dialog.h"

namespace xq {

/// How the pieces move. BACK and a touch beside the panel close it.
class HelpDialog : public Dialog {
public:
    HelpDialog();

    void show() { open({.sound = false}); }
    void cancel() { dismiss(); }

private:
    void onBack() override { cancel(); }
    void initContentView();
};

}  // namespace xq
