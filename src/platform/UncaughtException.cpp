/*
 * Turns a caught exception and the current call stack into text and passes both to the diagnostic
 * log.
 */
#include "platform/UncaughtException.h"

#include "platform/DiagnosticLog.h"

#include <cstdlib>
#include <execinfo.h>

namespace talemoot::platform {

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        // Rethrowing is the way to reach the object behind the pointer, which must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string StackTrace() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    if (symbols == nullptr) {
        return text;
    }
    for (int i = 1; i < count; ++i) { // frame 0 is this function
        if (!text.empty()) {
            text += '\n';
        }
        text += symbols[i];
    }
    // backtrace_symbols allocates the array and its strings as one block, so a single free
    // releases everything.
    std::free(static_cast<void*>(symbols));
    return text;
}

void ReportUncaught(DiagnosticLog& log, const std::exception_ptr& error) {
    log.Exception(ExceptionText(error), StackTrace());
}

} // namespace talemoot::platform
