/*
 * Plans how a logs file is brought up to date and finds where the logs end in text read back. Plan
 * picks between appending and a whole write from the held state but does not change it, so Holds
 * has to follow a write with the new count and size before a later Plan can build on it.
 */
#include "sync/LogsFileText.h"

#include "sync/Log.h"

namespace talemoot {
namespace {

std::string_view TextOf(Log& log) {
    if (log.text.Empty()) {
        log.text = KeptText(log.ToJson());
    }
    return log.text.View();
}

} // namespace

void LogsFileText::Holds(std::size_t logs, std::uint64_t size) {
    held = Held{logs, size};
}

LogsFileText::Write LogsFileText::Plan(std::vector<Log>& logs) const {
    Write write;
    std::size_t first = 0;
    // The size check keeps the subtraction below from wrapping. With 2 logs held in 50 bytes and a
    // third of 20, the write starts at 48 and ends at 48 + 1 + 20 + 2 = 71.
    if (held && held->logs <= logs.size() && held->size >= opening.size() + closing.size()) {
        write.whole = false;
        first = held->logs;
        write.offset = held->size - closing.size();
    } else {
        write.pieces.push_back(opening);
    }
    write.pieces.reserve(2 * (logs.size() - first) + 2);
    for (std::size_t index = first; index < logs.size(); ++index) {
        if (index > 0) {
            write.pieces.emplace_back(",");
        }
        // This is a view into the log's kept text, so the logs must stay unchanged until the
        // pieces are written.
        write.pieces.push_back(TextOf(logs[index]));
    }
    write.pieces.push_back(closing);
    write.size = write.offset;
    for (const std::string_view piece : write.pieces) {
        write.size += piece.size();
    }
    return write;
}

bool LogsFileText::EndsWithLastLog(const std::string& text, const std::vector<Log>& logs) {
    if (!text.ends_with(closing)) {
        return false;
    }
    const char* end = text.data() + text.size() - closing.size();
    if (logs.empty()) {
        return text.size() == opening.size() + closing.size() && text.starts_with(opening);
    }
    const std::string_view last = logs.back().text.View();
    // Compares addresses, not characters: the last log's text must be a view into this very
    // string.
    return !last.empty() && last.data() + last.size() == end;
}

std::optional<std::size_t> LogsFileText::WholeLogsEnd(std::string_view text) {
    // The file is an object (depth 1) with a list (2) of logs (3): a log ends where its closing
    // brace brings the depth back to 2. Braces and brackets in texts do not count.
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    std::optional<std::size_t> end;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // In {"logs":[{"a":1},{"b" the first log closes at index 15, so the end is 16.
            if (--depth == 2 && c == '}') {
                end = at + 1;
            }
        }
    }
    return end;
}

} // namespace talemoot
