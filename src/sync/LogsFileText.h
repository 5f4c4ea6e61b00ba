#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

struct Log;

// What a game's logs file, {"logs":[…]}, holds as far as this device knows: how many of the
// processed logs, in order, in how many bytes. While that is known, a save after new logs
// writes only those and the closing characters, over the old ones; otherwise the file is
// written whole. Every log is written as its kept text, or serialised once when it has none.
class LogsFileText {
public:
    // What one save writes: the whole file, or pieces from an offset on.
    struct Write {
        bool whole = true;
        std::uint64_t offset = 0;
        std::vector<std::string_view> pieces;
        std::uint64_t size = 0;
    };

    static constexpr std::string_view opening = "{\"logs\":[";
    static constexpr std::string_view closing = "]}";

    // The file was just written or read: it holds the first `logs` processed logs in `size` bytes.
    void Holds(std::size_t logs, std::uint64_t size);
    // The file holds something else, or nothing: the next save writes it whole.
    void Forget() { held.reset(); }
    // Whether the file holds every one of these logs, and no other.
    bool HoldsAll(std::size_t logs) const { return held && held->logs == logs; }
    // The file's length when it holds what is known; none when nothing is known.
    std::optional<std::uint64_t> Size() const { return held ? std::optional(held->size) : std::nullopt; }

    // What writing these processed logs takes; the pieces stand in the logs' kept texts, which
    // are made for logs that have none.
    Write Plan(std::vector<Log>& logs) const;

    // Whether the text read from a file ends right after its last log, with the closing
    // characters, so that new logs can be written over them.
    static bool EndsWithLastLog(const std::string& text, const std::vector<Log>& logs);
    // Where the last whole log of a logs file's text ends, when its end is torn; none when no
    // log is whole.
    static std::optional<std::size_t> WholeLogsEnd(std::string_view text);

private:
    struct Held {
        std::size_t logs = 0;
        std::uint64_t size = 0;
    };
    std::optional<Held> held;
};

} // namespace talemoot
