#pragma once

#include "platform/UrlOpener.h"

namespace talemoot::platform {
class DiagnosticLog;
}

namespace talemoot::app {

// Opens web pages in the desktop's browser. A desktop has no settings page for the app, so
// "app-settings:" is only noted in the diagnostic log.
class QtUrlOpener final : public platform::UrlOpener {
public:
    explicit QtUrlOpener(platform::DiagnosticLog& diagnostics)
        : log{diagnostics} {}

    void Open(std::string_view url) override;

private:
    platform::DiagnosticLog& log;
};

} // namespace talemoot::app
