/*
 * Makes a uniquely named folder with mkdtemp, which rewrites the trailing X's in place, and
 * deletes it recursively on destruction.
 */
#include "support/TempFolder.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace talemoot::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talemoot-test-XXXXXX").native();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("could not make a temporary folder");
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    // With an error_code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace talemoot::testing
