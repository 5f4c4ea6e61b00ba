/*
 * Finds the content folder from the running program's own path, as Linux gives it.
 */
#include "platform/ContentFolder.h"

#include <system_error>

namespace talemoot::platform {

std::filesystem::path ContentFolder() {
    std::error_code ignored;
    // If the link cannot be read the path is empty, and the result is the relative "content".
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return program.parent_path() / "content";
}

} // namespace talemoot::platform
