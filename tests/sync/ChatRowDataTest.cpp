#include "sync/ChatRowData.h"

#include <gtest/gtest.h>
#include <simdjson.h>
#include <string>

namespace talemoot {
namespace {

// The row read from a saved snapshot's member.
ChatRowData Read(const std::string& json) {
    simdjson::dom::parser parser;
    std::string problem;
    const std::optional<ChatRowData> row = ChatRowData::ReadJson(parser.parse(json), problem);
    EXPECT_TRUE(row) << problem;
    return row.value_or(ChatRowData{});
}

TEST(ChatRowData, ARestoredHeightNoLayoutMeasuredAndAnUnknownTypeReadAsANewRows) {
    EXPECT_EQ(ChatRowData{}.height, ChatRowData::startingHeight);
    EXPECT_EQ(ChatRowData{}.logId, -1);
    struct Case {
        const char* json;
        float height;
        ChatType type;
    };
    const Case cases[]{
        {R"({"height": 37.5, "type": 2})", 37.5f, ChatType::characterAction},
        {R"({"height": -4, "type": 3})", 50, ChatType::playerAction},
        {R"({"height": 0, "type": 9})", 50, ChatType::inCharacter},
        {R"({"type": -1})", 50, ChatType::inCharacter},
    };
    for (const Case& c : cases) {
        const ChatRowData row = Read(c.json);
        EXPECT_EQ(row.height, c.height) << c.json;
        EXPECT_EQ(row.type, c.type) << c.json;
    }
}

} // namespace
} // namespace talemoot
