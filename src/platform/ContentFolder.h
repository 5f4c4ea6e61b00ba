#pragma once

#include <filesystem>

namespace talemoot::platform {

// The content the build copies beside the running program: the model catalogue, the word lists
// and the colour sets.
std::filesystem::path ContentFolder();

} // namespace talemoot::platform
