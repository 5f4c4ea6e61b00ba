#pragma once

#include <cstdint>
#include <filesystem>
#include <sys/types.h>

namespace talemoot::testing {

// Kills the writer process with SIGKILL as soon as the file it writes has grown to the size (or
// after 20 s), and waits for it. True when it was killed; false when it had finished first.
bool KillWhenFileReaches(pid_t writer, const std::filesystem::path& file, std::uintmax_t size);

} // namespace talemoot::testing
