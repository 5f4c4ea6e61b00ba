/*
 * Checks that a chat row's AppendJson writes the same bytes as nlohmann's dump of its ToJsonValue.
 * It also checks that ReadJson replaces unusable heights and types with those of a new row.
 * Reading goes through Read, which parses with simdjson and records a failure if no row comes
 * back.
 */
#include "sync/ChatRowData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <string>

namespace talemoot {
namespace {

// The row read from a saved snapshot's member.
ChatRowData Read(const std::string& json) {
    // The parser owns the parsed document, so it has to outlive the ReadJson call.
    simdjson::dom::parser parser;
    std::string problem;
    const std::optional<ChatRowData> row = ChatRowData::ReadJson(parser.parse(json), problem);
    EXPECT_TRUE(row) << problem;
    return row.value_or(ChatRowData{});
}

TEST(ChatRowData, ItsJsonIsWhatTheLibraryWritesOfTheSameRow) {
    ChatRowData odd;
    odd.logId = 2147483647;
    odd.subject = "Mira \"the\" \\ Bold";
    // The last byte, 0xFF, is not valid UTF-8; without the replace handler below, dump would throw
    // on it.
    odd.message = "héllo\n<b>wörld</b>\x01\xFF";
    odd.rolls = "";
    odd.playerName = "p\t1";
    odd.emote = true;
    odd.unixTimestamp = -1767225600000;
    odd.type = ChatType::playerAction;
    odd.height = 0.1f;
    ChatRowData whole = odd;
    whole.height = 37;
    // Heights repeated and taken up again after others, as a snapshot's rows go.
    for (const ChatRowData& row : {ChatRowData{}, odd, odd, whole, ChatRowData{}, odd}) {
        // Starting from "[" shows that AppendJson adds to the text and does not overwrite it.
        std::string text = "[";
        row.AppendJson(text);
        EXPECT_EQ(text, "[" + row.ToJsonValue().dump(-1, ' ', false,
                                                     nlohmann::ordered_json::error_handler_t::replace));
    }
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
