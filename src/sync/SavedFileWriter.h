#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace talemoot::platform {
class Files;
}

namespace talemoot {

// Writes one kind of a game's saved files in the data folder and reports its failures as "Error
// saving file: " with the failure's message. A disk that stays full is reported once, not at
// every save: after a failure the next ones are silent until a write succeeds.
class SavedFileWriter {
public:
    // Replaces the file, atomically; false when that failed.
    bool Write(platform::Files& files, std::string_view name, std::span<const std::string_view> pieces);
    // Writes the pieces from the offset on, ending the file after them; false when that failed.
    bool WriteAt(platform::Files& files, std::string_view name, std::uint64_t offset,
                 std::span<const std::string_view> pieces);

private:
    bool Written(bool written, const std::string& error);

    bool failing = false;
};

} // namespace talemoot
