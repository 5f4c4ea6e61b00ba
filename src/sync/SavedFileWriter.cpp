/*
 * Passes both kinds of write to Files and sends their results through Written, which remembers
 * between calls whether the last one failed.
 */
#include "sync/SavedFileWriter.h"

#include "platform/Files.h"
#include "sync/ErrorLogger.h"

#include <utility>

namespace talemoot {

bool SavedFileWriter::Write(platform::Files& files, std::string_view name,
                            std::span<const std::string_view> pieces) {
    std::string error;
    return Written(files.Write(name, pieces, error), error);
}

bool SavedFileWriter::WriteAt(platform::Files& files, std::string_view name, std::uint64_t offset,
                              std::span<const std::string_view> pieces) {
    std::string error;
    return Written(files.WriteAt(name, offset, pieces, error), error);
}

bool SavedFileWriter::Written(bool written, const std::string& error) {
    if (written) {
        failing = false;
    } else if (!std::exchange(failing, true)) {
        // Reached only when the write before did not fail: of fail, fail, success, fail, the first
        // and the last are reported.
        ErrorLogger::Log("Error saving file: " + error);
    }
    return written;
}

} // namespace talemoot
