/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with all its
 * contents when the object goes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace talemoot::bench {

// A fresh data folder, removed with the object.
struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "talemoot-bench-XXXXXX").native();
        // mkdtemp writes the final name over the X's in place; on failure path stays empty.
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::filesystem::path path;
};

} // namespace talemoot::bench
