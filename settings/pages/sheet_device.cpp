/*
 * Turns an area table into a SheetDevice whose load and store closures call the engine's
 * LoadFromDevice and StoreToDevice, and runs those closures behind the waiting window. BehindWait
 * opens the wait dialog, runs the exchange on the calling thread and dismisses the dialog before
 * handing back the result. LoadBehindWait takes only 1 as success. StoreBehindWait shows an error
 * only on 0 and passes every result, 0 included, to CountStoreResult.
 */
#include "settings/pages/sheet_device.h"

#include <QPointer>
#include <memory>

#include "settings/engine/load_store.h"
#include "settings/engine/run_state.h"
#include "settings/pages/product_identity.h"
#include "ui/messages.h"
#include "ui/wait_dialog.h"

namespace kvx::settings {

namespace {

int BehindWait(QWidget* owner, const std::function<int()>& exchange) {
    // The exchange runs synchronously while the dialog is up; the QPointer goes null if the dialog
    // is destroyed during the exchange.
    QPointer<ui::WaitDialog> wait = ui::WaitDialog::open(owner);
    const int result = exchange();
    ui::WaitDialog::dismiss(wait);
    return result;
}

void ShowDeviceError(QWidget* owner, const QString& text) {
    ui::showMessage(owner, ProductTitle(), text, ui::MessageIcon::Stop);
}

}  // namespace

SheetDevice AreaDevice(const AreaTable& area, int sheetMode, DeviceExchange& exchange) {
    // Both closures hold area and exchange by reference, so both must outlive every copy of the
    // returned SheetDevice.
    return {area.part, [&area, sheetMode, &exchange] { return LoadFromDevice(area, sheetMode, exchange); },
            [&area, sheetMode, &exchange] { return StoreToDevice(area, sheetMode, exchange, runState()); }};
}

SheetDevice LinkAreaDevice(const AreaTable& area, int sheetMode, link::Link& link) {
    // Both closures hold this shared_ptr by value, so the LinkExchange lives as long as any copy
    // of either closure; the Link itself is still held by reference.
    auto exchange = std::make_shared<LinkExchange>(link);
    return {area.part, [&area, sheetMode, exchange] { return LoadFromDevice(area, sheetMode, *exchange); },
            [&area, sheetMode, exchange] { return StoreToDevice(area, sheetMode, *exchange, runState()); }};
}

bool LoadBehindWait(QWidget* owner, const SheetDevice& device) {
    // Any result other than 1 is a failed load, 2 included.
    if (BehindWait(owner, device.load) == 1) return true;
    ShowDeviceError(owner, QStringLiteral("リードエラー"));
    return false;
}

int StoreBehindWait(QWidget* owner, const SheetDevice& device) {
    const int result = BehindWait(owner, device.store);
    // Result 2 (nothing differed) shows no message.
    if (result == 0) ShowDeviceError(owner, QStringLiteral("ライトエラー"));
    CountStoreResult(result, runState());
    return result;
}

}  // namespace kvx::settings
