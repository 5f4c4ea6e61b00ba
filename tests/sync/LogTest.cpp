/*
 * Checks how Log and LogsResponse are written as JSON and read back: the exact text, equality,
 * defaults, refusals, size bounds and the source text that each log of a batch keeps. Reading
 * gives an optional: good input yields a value and no report, while bad input yields no value and
 * a report naming the first problem. The tables of bad input go to ExpectRefusals with the reader
 * to call and pairs of text and expected message. TwoRecordLog gives each test its own copy of a
 * shared sample to alter.
 */
#include "sync/Log.h"

#include "support/Records.h"
#include "support/TestEnvironment.h"
#include "util/NumberText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The type is just another pair here, and the order of the pairs matters, because the JSON lists
// the properties in the order they were set.
ChangeData Record(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    ChangeData record;
    for (const auto& [key, value] : pairs) {
        record.Set(key, value);
    }
    return record;
}

Log TwoRecordLog() {
    Log log;
    log.game_id = "g-7";
    log.player_id = "p-1";
    // The second message holds quotes, which the JSON must escape, and a two-byte UTF-8 letter,
    // which it must write unchanged.
    log.changes = {Record({{"type", "modify"}, {"entity_id", "123456789"}, {"hp", "4"}}),
                   Record({{"type", "chat"}, {"message", "hits the \"orc\" \xC3\xA9"}})};
    log.created_at = 1798286400123;
    log.log_id = 41;
    return log;
}

class LogTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(LogTest, JsonHasTheMembersInOrder) {
    // The two bytes of the letter stand in an ordinary literal between the raw ones, because a raw
    // literal would keep the backslashes as text.
    const std::string json = R"({"game_id":"g-7","player_id":"p-1","changes":[)"
                             R"({"properties":[{"key":"type","value":"modify"},)"
                             R"({"key":"entity_id","value":"123456789"},{"key":"hp","value":"4"}]},)"
                             R"({"properties":[{"key":"type","value":"chat"},)"
                             R"({"key":"message","value":"hits the \"orc\" )"
                             "\xC3\xA9"
                             R"("}]}],"created_at":1798286400123,"log_id":41})";
    EXPECT_EQ(TwoRecordLog().ToJson(), json);
    EXPECT_EQ(TwoRecordLog().ToString(), json);

    const auto read = Log::FromJson(json);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, TwoRecordLog());
    // Checked on its own, since the equality above ignores created_at and would pass with a lost
    // time.
    EXPECT_EQ(read->created_at, 1798286400123);
    EXPECT_EQ(read->ToJson(), json);
}

TEST_F(LogTest, JsonIsWhatTheLibraryWritesOfTheSameLog) {
    Log odd = TwoRecordLog();
    odd.game_id = "g \"7\" \\ \x01\x7f é";
    // Neither byte is valid UTF-8 here: the first can't occur in it at all, and the second opens a
    // two-byte letter that the "-" cuts short.
    odd.player_id = "p\xFF\xC3-1";
    odd.changes.push_back(ChangeData());
    const struct {
        Log log;
        const char* what;
    } cases[] = {
        {TwoRecordLog(), "two records"},
        {odd, "escaped, bad and non-ASCII texts, an empty record"},
        {Log{"", "", {}, INT64_MIN, INT32_MIN, {}}, "empty texts, no records, the lowest numbers"},
        {Log{"g", "p", {Record({{"type", "chat"}})}, INT64_MAX, INT32_MAX, {}}, "the highest numbers"},
    };
    for (const auto& c : cases) {
        // The library is asked for compact text with non-ASCII letters left as they are. The
        // replace handler puts a substitute character for bad bytes, where the default would throw
        // on the odd player id.
        EXPECT_EQ(c.log.ToJson(),
                  c.log.ToJsonValue().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << c.what;
    }
}

TEST_F(LogTest, EqualityIgnoresTheCreationTimeButNotTheRecordOrder) {
    Log sent = TwoRecordLog();
    // A log gets its time from the server, so the sender's copy has 0 where the returned one has a
    // value. They must still be equal for the pending log to be recognised.
    sent.created_at = 0;
    EXPECT_EQ(sent, TwoRecordLog());

    Log swapped = TwoRecordLog();
    std::swap(swapped.changes[0], swapped.changes[1]);
    EXPECT_NE(swapped, TwoRecordLog());

    Log raised = TwoRecordLog();
    raised.log_id = 42;
    EXPECT_NE(raised, TwoRecordLog());

    Log shorter = TwoRecordLog();
    shorter.changes.pop_back();
    EXPECT_NE(shorter, TwoRecordLog());
}

TEST_F(LogTest, MissingMembersKeepTheirDefaults) {
    // A null counts as missing, and a member of an unknown name is skipped without a report.
    const auto log = Log::FromJson(R"({"log_id":3,"player_id":null,"extra":[1,2]})");
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->log_id, 3);
    EXPECT_EQ(log->game_id, "");
    EXPECT_EQ(log->player_id, "");
    EXPECT_TRUE(log->changes.empty());
    EXPECT_EQ(log->created_at, 0);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(LogTest, BadInputGivesNoLogAndOneReport) {
    // Numbers out of range are refused and not wrapped: 2147483648 is one above the highest 32-bit
    // value, and 18446744073709551615, the highest unsigned 64-bit value, would become -1.
    testing::ExpectRefusals(
        env, Log::FromJson,
        {
            {R"({"log_id":)", "could not read log: "},
            {R"([1])", "could not read log: not an object"},
            {R"({"log_id":2147483648})", "could not read log: log_id is not a 32-bit integer"},
            {R"({"log_id":"3"})", "could not read log: log_id is not a 32-bit integer"},
            {R"({"created_at":1.5})", "could not read log: created_at is not a 64-bit integer"},
            {R"({"created_at":18446744073709551615})",
             "could not read log: created_at is not a 64-bit integer"},
            {R"({"game_id":7})", "could not read log: game_id is not a text"},
            {R"({"changes":{}})", "could not read log: changes is not a list"},
            {R"({"changes":[{"properties":[{"key":"hp","value":4}]}]})",
             "could not read log: changes: a property is not a key with a text value"},
        });
}

TEST_F(LogTest, TheFirstMemberOfANameCountsAndTheFirstProblemIsTheFirstFieldsInItsOrder) {
    struct Case {
        std::string json;
        std::string gameId;
        int32_t logId;
    };
    // A repeated member is passed over without a look at its type: in the first case the later "x"
    // and 7 cause no refusal, as the good values came before them.
    const std::vector<Case> cases = {
        {R"({"log_id":1,"log_id":"x","game_id":"a","game_id":7})", "a", 1},
        // A null first hides the value after it.
        {R"({"log_id":null,"log_id":5,"game_id":null,"game_id":"b"})", "", 0},
        // Names compare as they read, escapes undone; case and near names do not match.
        {R"({"log\u005fid":4,"Log_id":"x","game_id ":7,"game_i":7})", "", 4},
        {R"({"extra":{"log_id":"x"},"game_id":"c","player_id":"p","created_at":2,"log_id":3})", "c", 3},
    };
    for (const Case& test : cases) {
        const auto log = Log::FromJson(test.json);
        ASSERT_TRUE(log.has_value()) << test.json;
        EXPECT_EQ(log->game_id, test.gameId) << test.json;
        EXPECT_EQ(log->log_id, test.logId) << test.json;
    }
    EXPECT_TRUE(env.Reports().empty());

    // Problems are looked for in the order of the fields, not of the text: game_id comes before
    // the rest, changes before created_at, and created_at before log_id, although log_id stands
    // first in each text.
    testing::ExpectRefusals(
        env, Log::FromJson,
        {
            {R"({"log_id":"x","log_id":1})", "could not read log: log_id is not a 32-bit integer"},
            {R"({"log_id":"x","created_at":"y","changes":7,"player_id":1,"game_id":2})",
             "could not read log: game_id is not a text"},
            {R"({"log_id":"x","created_at":"y","changes":[{"properties":5}]})",
             "could not read log: changes: properties is not a list"},
            {R"({"log_id":"x","created_at":"y"})", "could not read log: created_at is not a 64-bit integer"},
        });
}

TEST_F(LogTest, CreationTimeIsClampedToTheCalendar) {
    Log log;
    log.created_at = 1798286400123;
    EXPECT_EQ(log.CreatedAt(), engine::UtcTime(std::chrono::milliseconds(1798286400123)));
    EXPECT_TRUE(env.Reports().empty());

    // The lowest 64-bit value lies far before the calendar's start, so the result is its first
    // millisecond. The report carries the number as it was, not the clamped one.
    log.created_at = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(log.CreatedAt(), engine::UtcTime(std::chrono::milliseconds(UnixTime::firstMs)));
    EXPECT_EQ(env.Reports(), Strings{"log creation time out of range, clamped: -9223372036854775808"});
}

TEST_F(LogTest, BatchesReadWholeOrNotAtAll) {
    LogsResponse batch;
    // The values are given in field order, so 5 is the creation time and 42 the log id.
    batch.logs = {TwoRecordLog(), Log{"g-7", "p-2", {}, 5, 42, {}}};
    const std::string json = batch.ToJson();
    EXPECT_EQ(json.substr(0, 9), R"({"logs":[)");

    const auto read = LogsResponse::FromJson(json);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->logs.size(), 2u);
    EXPECT_EQ(read->logs[0], batch.logs[0]);
    EXPECT_EQ(read->logs[1].created_at, 5);
    // A missing list reads as an empty batch, not as a refusal.
    EXPECT_EQ(LogsResponse::FromJson(R"({})")->logs.size(), 0u);

    // The first log is good, but the text id in the second refuses the whole batch, so a caller
    // never gets part of one.
    EXPECT_EQ(LogsResponse::FromJson(R"({"logs":[{"log_id":1},{"log_id":"2"}]})"), std::nullopt);
    EXPECT_EQ(env.Reports(), Strings{"could not read logs: logs: log_id is not a 32-bit integer"});
}

TEST_F(LogTest, EachLogOfABatchKeepsItsTextAsItCame) {
    // Braces and a "logs" key inside a text are no structure.
    const std::string chat = R"({"game_id":"g-7","player_id":"p-1","changes":[{"properties":[)"
                             R"({"key":"type","value":"chat"},{"key":"message","value":"}]{\"logs\":["}]}],)"
                             R"("created_at":1,"log_id":0})";
    // The odd spacing is the point: writing the log again would lose it, so the kept text can
    // match only if it is the original characters.
    const std::string spaced = R"({ "game_id" : "g-7", "player_id":"p-1", "changes":[ {"properties":)"
                               R"([{"key":"type","value":"x"}]} ], "log_id":1 })";
    const struct {
        std::string batch;
        std::vector<std::string> texts;
    } cases[] = {
        {R"({"logs":[)" + chat + "," + spaced + "]}", {chat, spaced}},
        // After another member that holds a "logs" list of its own, further in.
        {R"({ "more": {"logs": [[1], {"a":[]}]}, "logs" : [ )" + chat + " ,\n" + spaced + " ] }",
         {chat, spaced}},
        {R"({"logs":[)" + spaced + R"(], "after": [[{"b":{}}]]})", {spaced}},
        {R"({"logs":[]})", {}},
    };
    for (const auto& c : cases) {
        const auto read = LogsResponse::FromJson(c.batch);
        ASSERT_TRUE(read) << c.batch;
        ASSERT_EQ(read->logs.size(), c.texts.size()) << c.batch;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(read->logs[i].text.View(), c.texts[i]) << c.batch;
        }
    }
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(LogTest, ABatchHandedOverIsReadWhereItIsWithOrWithoutPaddingBehindIt) {
    const std::string batch = LogsResponse{{TwoRecordLog(), Log{"g-7", "p-2", {}, 5, 42, {}}}}.ToJson();
    for (const std::size_t room : {std::size_t{0}, std::size_t{64}}) {
        std::string owned;
        // Reserves room behind the text, none or 64 bytes at least. The assign fits within it and
        // so leaves the capacity alone.
        owned.reserve(batch.size() + room);
        owned.assign(batch);
        // Moving hands over the buffer together with its spare room; a copy could be made without
        // it, and the two rounds would no longer differ.
        const auto text = std::make_shared<const std::string>(std::move(owned));
        const auto read = LogsResponse::FromKeptJson(text);
        ASSERT_TRUE(read) << room;
        ASSERT_EQ(read->logs.size(), 2u);
        EXPECT_EQ(read->logs[0], TwoRecordLog());
        for (const Log& log : read->logs) {
            // The kept text lies inside the text given, not in a copy of it.
            const std::string_view kept = log.text.View();
            EXPECT_GE(kept.data(), text->data()) << room;
            EXPECT_LE(kept.data() + kept.size(), text->data() + text->size()) << room;
            // Holds because the batch was written by ToJson, so each log's part of it is already
            // in the written form.
            EXPECT_EQ(kept, log.ToJson());
        }
    }
    EXPECT_EQ(LogsResponse::FromKeptJson(std::make_shared<const std::string>(R"({"logs":[{"log_id":"2"}]})")),
              std::nullopt);
    EXPECT_EQ(env.Reports(), Strings{"could not read logs: logs: log_id is not a 32-bit integer"});
}

TEST_F(LogTest, LogsBeyondTheRecordAndKeyBoundsAreRefusedWholeAndReported) {
    Log longest = TwoRecordLog();
    // The sample's two records are filled up to the limit with copies of the second one.
    longest.changes.resize(Log::maxChanges, longest.changes[1]);
    ChangeData widest;
    // The keys k0, k1 and so on are all different, so the record ends with exactly the highest
    // number allowed.
    for (std::size_t i = 0; i < ChangeData::maxKeys; ++i) {
        widest.Set("k" + NumberText::Format(static_cast<int64_t>(i)), "1");
    }
    // Puts the widest record into the longest log, so that one text stands at both bounds at once
    // and must still be read.
    longest.changes[0] = widest;
    const auto read = Log::FromJson(longest.ToJson());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, longest);
    EXPECT_TRUE(env.Reports().empty());

    Log tooLong = longest;
    tooLong.changes.push_back(longest.changes[1]);
    Log tooWide = TwoRecordLog();
    // A new name, so the record goes one key over the bound. The logs above hold their own copies
    // and stay at the limit, which leaves tooLong with too many records as its one fault.
    widest.Set("one more", "1");
    tooWide.changes[1] = widest;
    testing::ExpectRefusals(
        env, Log::FromJson,
        {
            {tooLong.ToJson(), "could not read log: changes holds more than 10000 entries"},
            {tooWide.ToJson(), "could not read log: changes: more than 10000 keys"},
        });
    // The same bound holds inside a batch: the good first log is refused along with the wide one,
    // and the message gains the name of the list it was found in.
    testing::ExpectRefusals(env, LogsResponse::FromJson,
                            {
                                {LogsResponse{{TwoRecordLog(), tooWide}}.ToJson(),
                                 "could not read logs: logs: changes: more than 10000 keys"},
                            });
}

} // namespace
} // namespace talemoot
