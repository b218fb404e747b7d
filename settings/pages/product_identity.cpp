/*
 * Keeps the product title and the device name in one function-local static, set by the setters and
 * read back by reference; the device name is converted from CP932 bytes when it is set.
 */
#include "settings/pages/product_identity.h"

#include "platform/cp932.h"

namespace kvx::settings {

namespace {

struct Identity {
    QString productTitle;
    QString deviceName;
};

Identity& identity() {
    static Identity value;
    return value;
}

}  // namespace

void SetProductTitle(const QString& title) { identity().productTitle = title; }

const QString& ProductTitle() { return identity().productTitle; }

void SetDeviceName(const std::string& kiki) {
    identity().deviceName = QString::fromStdString(platform::cp932ToUtf8Lossy(kiki));
}

const QString& DeviceName() { return identity().deviceName; }

}  // namespace kvx::settings
