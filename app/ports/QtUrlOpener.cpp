/*
 * Hands a web address to the desktop and logs a warning when that does not work.
 */
#include "ports/QtUrlOpener.h"

#include "platform/DiagnosticLog.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <string>

namespace talemoot::app {

void QtUrlOpener::Open(std::string_view url) {
    if (url.starts_with("app-settings:")) {
        log.Log("there is no settings page for the app on this device");
        return;
    }
    // Strict parsing makes a malformed address invalid instead of repairing it, so it never
    // reaches the desktop.
    const QUrl address(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
    if (!address.isValid() || !QDesktopServices::openUrl(address)) {
        // The query stays out of the log: page?code=7 is logged as page.
        log.Warning("could not open a web page: " + address.toString(QUrl::RemoveQuery).toStdString());
    }
}

} // namespace talemoot::app
