#pragma once

#include "platform/ShareSheet.h"

namespace talemoot::platform {
class DiagnosticLog;
}

namespace talemoot::app {

// A desktop has no share sheet: the text goes on the clipboard, for the user to paste where they
// want it.
class QtShareSheet final : public platform::ShareSheet {
public:
    explicit QtShareSheet(platform::DiagnosticLog& diagnostics)
        : log{diagnostics} {}

    void Share(std::string_view subject, std::string_view title, std::string_view text) override;

private:
    platform::DiagnosticLog& log;
};

} // namespace talemoot::app
