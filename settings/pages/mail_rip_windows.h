// The mail-arrival check sheet ("メール着信", CDpMailSheet) and the RIP dialog (CRipDlg), on the settings
// sheet and dialog cycles, opened in runState()'s sheet mode on the process-wide link.
//
// CDpMailSheet: page CDpMail (mail check, interval, unit) and page CDpMailUser, a group-switch page over the
// four accounts (selector "mailSelect", "メール着信１" to "メール着信４"): the shown account is kept in the
// page's copy on every change of the selection, so no edit is lost whichever way the account is changed.
// CRipDlg: the three interfaces side by side, each with "動作" and the nested group "ＲＩＰ２認証" (its radios
// "無効"/"有効" and "ＲＩＰ２認証キー").
#pragma once

#include <vector>

#include "settings/pages/plan_windows.h"

class QWidget;

namespace kvx::settings {

// Where the controls of CDpMail and of CDpMailUser (every account's plan) stand.
PageLayout MailCheckLayout();
PageLayout MailAccountLayout();

void OpenMailSheet(QWidget* parent);
void OpenRipDialog(QWidget* parent);

// The RIP dialog's page with its layout, in each router mode and router action.
std::vector<LaidOutPage> RipLaidOutPages();

}  // namespace kvx::settings
