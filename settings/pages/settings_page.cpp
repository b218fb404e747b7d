/*
 * Implements the page base. fillControls marks the page initialised before showing workRecord.
 * savePage keeps the failing control's name, so focusFailedControl can return to it later, as the
 * sheet does after bringing a failed page forward.
 */
#include "settings/pages/settings_page.h"

#include "settings/pages/product_identity.h"
#include "ui/messages.h"

namespace kvx::settings {

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {}

void SettingsPage::fillControls() {
    pageInitialised_ = true;
    showValues(workRecord());
}

int SettingsPage::savePage() {
    const PageCheck check = saveValues(workRecord());
    errorCount_ = check.errorCount;
    failedWidget_ = check.widget;
    if (errorCount_ != 0) {
        ui::showMessage(this, ProductTitle(), QString::fromStdString(check.message));
        focusFailedControl();
    }
    return errorCount_;
}

void SettingsPage::focusFailedControl() {
    // After a clean save errorCount_ is 0, so nothing is focused.
    if (errorCount_ != 0) focusControl(failedWidget_);
}

}  // namespace kvx::settings
