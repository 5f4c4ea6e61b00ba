#pragma once

#include <functional>
#include <string_view>

namespace talemoot {

// How the helpers in util/ report a data problem without knowing who listens. The error
// reporter sets the handler while it lives; with none set the text goes to standard error.
using ErrorReportHandler = std::function<void(std::string_view error, bool notify)>;

// An empty handler clears it.
void SetErrorReportHandler(ErrorReportHandler handler);

// Hands the text to the handler; notify false keeps it from the crash reporter.
void ReportError(std::string_view error, bool notify = true);

} // namespace talemoot
