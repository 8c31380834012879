/*
 * Creates the message box at the first report, reuses it for later ones, and updates the focus
 * when it closes.
 */
#include "dialogs/reporting_dialog.h"

namespace xq {

void ReportingDialog::report(std::string_view message) {
    if (!m_chioce_dialog) {
        m_chioce_dialog = own<ChioceDialog>();
        m_chioce_dialog->setDialogCloseListener({this, &ReportingDialog::onDialogClosed});
    }
    m_chioce_dialog->show(ChioceDialog::MODE_OK, message);
}

void ReportingDialog::dismissReport() {
    if (hasOpenedDialog()) m_chioce_dialog->dismiss();
}

void ReportingDialog::onDialogClosed() {
    // The box can outlast the dialog, and a closed dialog must not touch the focus.
    if (isShowing()) changeFocus();
}

}  // namespace xq
