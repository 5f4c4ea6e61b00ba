#include "sync/ErrorLogger.h"

#include <iostream>

namespace talemoot {

void ErrorLogger::Log(std::string_view error, bool) { std::cerr << error << '\n'; }

} // namespace talemoot
