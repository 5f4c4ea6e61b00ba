#include "util/ErrorReport.h"

#include <iostream>
#include <utility>

namespace talemoot {
namespace {

ErrorReportHandler& Handler() {
    static ErrorReportHandler handler;
    return handler;
}

} // namespace

void SetErrorReportHandler(ErrorReportHandler handler) {
    Handler() = std::move(handler);
}

void ReportError(std::string_view error, bool notify) {
    // Copied, so a handler that replaces itself while it runs stays alive.
    if (const ErrorReportHandler handler = Handler()) {
        handler(error, notify);
    } else {
        std::cerr << error << '\n';
    }
}

} // namespace talemoot
