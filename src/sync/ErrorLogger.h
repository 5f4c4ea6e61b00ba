#pragma once

#include <string_view>

namespace talemoot {

// The one place every subsystem reports a data problem or an unexpected state.
// A report never stops the caller.
class ErrorLogger {
public:
    // Reports one error text; with notify false nothing goes to the crash reporter.
    static void Log(std::string_view error, bool notify = true);
};

} // namespace talemoot
