#pragma once

#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"
#include "sync/LogManager.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// A record holding one text, stored as it is (also when empty).
inline ChangeData WithText(std::string_view key, std::string_view text) {
    ChangeData record;
    record.Set(key, text, true);
    return record;
}

// The messages of the chat records, in order.
inline std::vector<std::string> ChatMessages(const std::vector<ChangeData>& changes) {
    std::vector<std::string> messages;
    for (const ChangeData& change : changes) {
        if (change.Get("type") == "chat") {
            messages.push_back(change.Get("message").value_or(""));
        }
    }
    return messages;
}

// Each record in one line, to compare lists of them: its type and, for a chat record, its
// message; for any other, its keys and values besides its type and entity id.
inline std::vector<std::string> RecordLines(const std::vector<ChangeData>& changes) {
    std::vector<std::string> lines;
    for (const ChangeData& change : changes) {
        std::string line = change.Get("type").value_or("?");
        if (line == "chat") {
            line += " " + change.Get("message").value_or("");
        } else {
            for (const auto& prop : change.GetProperties()) {
                if (prop.key != "type" && prop.key != "entity_id") {
                    line += " " + prop.key + "=" + prop.value.value_or("");
                }
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// A text a reader must refuse, and the start of the one report it must make.
struct Refusal {
    std::string text;
    std::string reportStart;
};

// Expects read(text) to give no value and to report exactly once, as each case says.
template <typename Read>
void ExpectRefusals(const TestEnvironment& env, Read read, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        const std::size_t before = env.Reports().size();
        EXPECT_FALSE(read(c.text).has_value()) << c.text;
        ASSERT_EQ(env.Reports().size(), before + 1) << c.text;
        EXPECT_EQ(env.Reports().back().substr(0, c.reportStart.size()), c.reportStart) << c.text;
    }
}

// The records of the log on its way, a line each; none when nothing was sent.
inline std::vector<std::string> PendingRecordLines(const LogManager& logs) {
    return logs.pendingLog ? RecordLines(logs.pendingLog->changes) : std::vector<std::string>{};
}

} // namespace talemoot::testing
