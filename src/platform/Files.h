#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::platform {

// The app's private data folder. Names are plain file names inside the folder; a name with
// a folder separator, or "." and "..", is refused. Main thread only.
class Files {
public:
    // What reading a file gave: its text, or none with an empty error when there is no such
    // file, or none with the failure's message.
    struct ReadResult {
        std::optional<std::string> text;
        std::string error;
    };

    static constexpr std::size_t readPadding = 64;

    explicit Files(std::filesystem::path dataFolder);

    const std::filesystem::path& Folder() const { return folder; }

    // The whole file. The text keeps at least readPadding bytes of spare capacity behind its
    // end, so parsers that read past the last byte need not copy it.
    ReadResult Read(std::string_view name) const;
    // Replaces the whole file by the pieces written one after another. They go to a
    // temporary file beside it, which is flushed to the disk and renamed over the old one,
    // so the file holds either the old or the new text whatever happens meanwhile; then the
    // folder is synced, so that the rename outlives a crash too.
    // False with the failure's message; the old file then stays as it was, unless only the
    // folder's sync failed: the new text is then in place, but may not outlive a crash.
    bool Write(std::string_view name, std::span<const std::string_view> pieces, std::string& error);
    bool Write(std::string_view name, std::string_view text, std::string& error);
    // Writes the pieces into the existing file from the offset on, which ends the file after
    // them, and flushes its data to the disk. Not atomic: a failure, or a crash meanwhile, can
    // leave the file cut anywhere after the offset. False with the failure's message.
    bool WriteAt(std::string_view name, std::uint64_t offset, std::span<const std::string_view> pieces,
                 std::string& error);
    // The file's length in bytes; none when there is no such file, or it cannot be looked at.
    std::optional<std::uint64_t> Size(std::string_view name) const;
    // The names of the files matching the pattern ("*" any run of characters, "?" one), sorted.
    std::vector<std::string> List(std::string_view pattern) const;
    // False with the failure's message; a missing file is no failure.
    bool Delete(std::string_view name, std::string& error);

    // Whether the name is a plain file name inside the folder.
    static bool ValidName(std::string_view name);
    // Whether the name matches the pattern as List matches it.
    static bool Matches(std::string_view name, std::string_view pattern);

private:
    std::filesystem::path folder;
};

} // namespace talemoot::platform
