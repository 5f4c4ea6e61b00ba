#pragma once

#include <exception>
#include <string>

namespace talemoot::platform {

class DiagnosticLog;

// The message of an exception caught as a pointer ("unknown exception" for non-std ones).
std::string ExceptionText(const std::exception_ptr& error);

// A backtrace of the calling frame, one frame per line.
std::string StackTrace();

// Writes an uncaught exception to the diagnostic log as an exception line:
// its message, and the stack of the frame that caught it.
void ReportUncaught(DiagnosticLog& log, const std::exception_ptr& error);

} // namespace talemoot::platform
