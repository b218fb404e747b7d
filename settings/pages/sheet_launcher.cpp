/*
 * Builds a LinkExchange over the process-wide link on the stack and runs the router sheet modally
 * on it; a null sheet shows nothing.
 */
#include "settings/pages/sheet_launcher.h"

#include "link/process_link.h"
#include "settings/engine/run_state.h"
#include "settings/pages/router_sheets.h"

namespace kvx::settings {

void OpenRouterSheet(QWidget* parent) {
    LinkExchange exchange(link::ProcessLink());
    if (std::unique_ptr<SettingsSheet> sheet = MakeRouterSheet(runState().sheetMode, exchange, parent)) {
        sheet->exec();
    }
}

}  // namespace kvx::settings
