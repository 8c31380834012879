#pragma once

#include <string_view>

#include "ui/chioce_dialog.h"
#include "ui/dialog.h"

namespace xq {

/// A dialog that tells its outcomes in a one-button box of its own, and takes no keys while that shows.
/// The box may also show when the dialog has closed, as for a late reply.
class ReportingDialog : public Dialog {
public:
    bool hasOpenedDialog() const override { return m_chioce_dialog && m_chioce_dialog->isShowing(); }

protected:
    using Dialog::Dialog;

    /// Replaces a message that still shows.
    void report(std::string_view message);
    void dismissReport();

    void onDialogClosed() override;

private:
    Owned<ChioceDialog> m_chioce_dialog;
};

}  // namespace xq
