#include "ports/QtShareSheet.h"

#include "platform/DiagnosticLog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace talemoot::app {

void QtShareSheet::Share(std::string_view, std::string_view, std::string_view text) {
    // Without a windowed application there is no clipboard to put it on.
    auto* windowed = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (windowed == nullptr) {
        log.Warning("nothing to share with: no clipboard");
        return;
    }
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace talemoot::app
