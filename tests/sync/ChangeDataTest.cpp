/*
 * Checks the change record, an ordered list of keys with text values, from its setters through its
 * typed getters to its JSON form. Setters turn a value into text and getters parse that text
 * again, so most tests write a value, compare the text and read it back, or start from hand-made
 * text with WithText. The test environment collects a report for text that does not parse, and the
 * tests compare these reports too, because a missing key and a malformed one can both read as
 * nullopt. The long test near the end runs a record beside a simple model of pairs.
 */
#include "sync/ChangeData.h"

#include "rules/Condition.h"
#include "rules/DamageType.h"
#include "rules/Size.h"
#include "support/Records.h"
#include "support/ScopedTimeZone.h"
#include "support/TestEnvironment.h"
#include "sync/ChatType.h"
#include "sync/StringMap.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using testing::WithText;
using Strings = std::vector<std::string>;
using std::chrono::milliseconds;

// The keys of a record in their order.
Strings Keys(const ChangeData& record) {
    // Equality of records ignores the order, so the tests compare this list wherever the order
    // matters.
    Strings keys;
    for (const auto& prop : record.GetProperties()) {
        keys.push_back(prop.key);
    }
    return keys;
}

// A new environment for each test, so the reports counted in a test are its own.
class ChangeDataTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(ChangeDataTest, KeysKeepTheOrderTheyWereFirstSetIn) {
    ChangeData record;
    record.Set("b", "1");
    record.Set("a", "2");
    // Setting a key again changes its value in place: b stays in front of a.
    record.Set("b", "3");
    EXPECT_EQ(Keys(record), (Strings{"b", "a"}));
    EXPECT_EQ(record.Get("b"), "3");

    // The empty text removes b, and setting it again adds it at the end, so its old place is lost.
    record.Set("b", "");
    record.Set("b", "4");
    EXPECT_EQ(Keys(record), (Strings{"a", "b"}));

    record.Set("c", 1);
    record.Set("d", true);
    // A key that is not there is passed over, and the remaining ones keep their order.
    record.RemoveKeys({"a", "d", "missing"});
    EXPECT_EQ(Keys(record), (Strings{"b", "c"}));
    EXPECT_EQ(record.ToString(), "{b:4, c:1}");
}

TEST_F(ChangeDataTest, OnlyAHardSetStoresAnEmptyOrAbsentText) {
    ChangeData record;
    record.Set("description", "old");
    // Without the third argument an empty text is an instruction to remove the key, not a value to
    // store.
    record.Set("description", "");
    EXPECT_EQ(record.GetProp("description"), nullptr);

    record.Set("description", "", true);
    ASSERT_NE(record.GetProp("description"), nullptr);
    EXPECT_EQ(record.Get("description"), "");

    record.Set("description", static_cast<const char*>(nullptr));
    EXPECT_EQ(record.GetProp("description"), nullptr);

    // A hard null stores a key without a value. GetProp finds it while Get gives nullopt, just as
    // for a missing key, so only GetProp can tell the two apart. ToString shows it like an empty
    // text.
    record.Set("gone", static_cast<const char*>(nullptr), true);
    ASSERT_NE(record.GetProp("gone"), nullptr);
    EXPECT_EQ(record.Get("gone"), std::nullopt);
    EXPECT_EQ(record.ToString(), "{gone:}");
}

TEST_F(ChangeDataTest, TypedSettersNeverRemoveAndLiteralsStayText) {
    ChangeData record;
    // An empty list becomes the word "none". A list holding one empty string becomes the empty
    // text, which is stored all the same, but GetList reads that text as nullopt, so this list
    // does not come back.
    record.Set("words", std::vector<std::string>{});
    record.Set("empty", std::vector<std::string>{""});
    // In C++ a string literal converts to bool more readily than to std::string. If the call went
    // to the setter for bool, the text stored would be True.
    record.Set("literal", "False");
    record.Set("flag", false);
    record.Set("int", int32_t{-7});
    // 2 to the power of 40 does not fit 32 bits, so the full number in the text shows that the
    // 64-bit setter was used.
    record.Set("long", int64_t{1} << 40);
    record.Set("float", 0.1f);
    record.Set("size", Size::large);
    EXPECT_EQ(record.ToString(),
              "{words:none, empty:, literal:False, flag:False, int:-7, long:1099511627776, "
              "float:0.1, size:large}");
    EXPECT_EQ(record.GetList("empty"), std::nullopt);
}

TEST_F(ChangeDataTest, EqualityIgnoresOrderButNotEmptinessOrAbsence) {
    ChangeData first;
    first.Set("a", "1");
    first.Set("b", "2");
    ChangeData second;
    second.Set("b", "2");
    second.Set("a", "1");
    EXPECT_EQ(first, second);

    second.Set("a", "other");
    EXPECT_NE(first, second);

    // One record has a key more than the other. The comparison is made both ways round, as a check
    // that walked only the first record's keys would miss the extra one in the second.
    ChangeData withEmpty = first;
    withEmpty.Set("x", "", true);
    EXPECT_NE(withEmpty, first);
    EXPECT_NE(first, withEmpty);

    // Both records hold the key x, one without a value and one with the empty text, and these two
    // count as different.
    ChangeData withAbsent = first;
    withAbsent.Set("x", static_cast<const char*>(nullptr), true);
    EXPECT_NE(withAbsent, withEmpty);

    // No record is not the same as a record without keys.
    EXPECT_EQ(std::optional<ChangeData>(), std::optional<ChangeData>());
    EXPECT_NE(std::optional<ChangeData>(), std::optional<ChangeData>(ChangeData()));
}

TEST_F(ChangeDataTest, NumbersReadBackAndMalformedOnesAreReportedQuietly) {
    ChangeData record;
    // The smallest 32-bit number is written as a subtraction because the literal 2147483648 does
    // not fit an int.
    record.Set("int", int32_t{-2147483647 - 1});
    // One beyond 2 to the power of 53 in size, so a double cannot hold it exactly; it would come
    // back changed if the text passed through one.
    record.Set("long", int64_t{-9007199254740993});
    // Floats are written with seven significant digits. Reading gives the float nearest to
    // 0.3333333, which is not quite the third that was set, so a float need not survive the trip
    // bit for bit.
    record.Set("third", 1.0f / 3.0f);
    EXPECT_EQ(record.Get("third"), "0.3333333");
    EXPECT_EQ(record.GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(record.GetLong("long"), -9007199254740993);
    EXPECT_EQ(record.GetFloat("third"), 0.3333333f);
    EXPECT_EQ(WithText("f", "1E-05").GetFloat("f"), 0.00001f);
    EXPECT_EQ(record.GetInt("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());

    // One above the largest 32-bit number: GetInt refuses it and GetLong takes it. Malformed text
    // is reported with its key, while the missing key above gave nullopt without a report.
    EXPECT_EQ(WithText("n", "2147483648").GetInt("n"), std::nullopt);
    EXPECT_EQ(WithText("n", "2147483648").GetLong("n"), 2147483648);
    EXPECT_EQ(WithText("n", "1.5").GetLong("n"), std::nullopt);
    EXPECT_EQ(WithText("n", "").GetFloat("n"), std::nullopt);
    EXPECT_EQ(env.Reports(),
              (Strings{"error parsing int: 2147483648 for key: n", "error parsing long: 1.5 for key: n",
                       "error parsing float:  for key: n"}));
    // The quiet part of the test's name: these failures reach the environment's reports but not
    // the crash reporter.
    EXPECT_TRUE(env.crashReporter.Messages().empty());
}

TEST_F(ChangeDataTest, BooleansAreTrueOnlyForTheExactText) {
    ChangeData record;
    record.Set("yes", true);
    EXPECT_EQ(record.Get("yes"), "True");
    EXPECT_EQ(record.GetBool("yes"), true);
    // Any present text other than "True" reads as false, with no report; only a missing key gives
    // nullopt.
    EXPECT_EQ(WithText("b", "true").GetBool("b"), false);
    EXPECT_EQ(WithText("b", "").GetBool("b"), false);
    EXPECT_EQ(record.GetBool("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(ChangeDataTest, EnumerationsReadByExactNameOrNumber) {
    // A number is accepted if it belongs to a member, so "1" reads as small and "6" is refused.
    // Names must match in case.
    EXPECT_EQ(WithText("size", "huge").GetEnum<Size>("size"), Size::huge);
    EXPECT_EQ(WithText("size", "1").GetEnum<Size>("size"), Size::small);
    EXPECT_EQ(WithText("size", "Huge").GetEnum<Size>("size"), std::nullopt);
    EXPECT_EQ(WithText("size", "6").GetEnum<Size>("size"), std::nullopt);
    EXPECT_EQ(WithText("damage", "Fire").GetDamageType("damage"), DamageType::Fire);
    EXPECT_EQ(WithText("damage", "fire").GetDamageType("damage"), std::nullopt);
    EXPECT_EQ(WithText("chat", "playerAction").GetChatType("chat"), ChatType::playerAction);
    // The chat type falls back to inCharacter where the other getters give nullopt. It does so for
    // a missing key too, and there the report ends with an empty name.
    EXPECT_EQ(WithText("chat", "shout").GetChatType("chat"), ChatType::inCharacter);
    EXPECT_EQ(ChangeData().GetChatType("chat"), ChatType::inCharacter);
    EXPECT_EQ(ChangeData().GetEnum<Size>("size"), std::nullopt);
    EXPECT_EQ(env.Reports(), (Strings{"parsing enum failed: Huge", "parsing enum failed: 6",
                                      "parsing DamageType failed: fire", "invalid chat type: shout",
                                      "invalid chat type: "}));
}

TEST_F(ChangeDataTest, ConditionsIgnoreCaseButNotBlanksOrNumbers) {
    EXPECT_EQ(WithText("c", "PRONE").GetCondition("c"), Condition::prone);
    EXPECT_EQ(WithText("c", "Exhaustion3").GetCondition("c"), Condition::exhaustion3);
    // Numbers are refused here, unlike in GetEnum, which reads "1" as a member.
    EXPECT_EQ(WithText("c", "15").GetCondition("c"), std::nullopt);

    // A repeated condition counts once, at its first place: the second prone adds nothing. A blank
    // after a comma fails the whole list, as the next check shows, and not just the one element.
    const auto set = WithText("c", "Prone,BLINDED,prone").GetConditions("c");
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(std::vector<Condition>(set->begin(), set->end()),
              (std::vector<Condition>{Condition::prone, Condition::blinded}));
    EXPECT_EQ(WithText("c", "Prone, blinded").GetConditions("c"), std::nullopt);
    EXPECT_EQ(WithText("c", "none").GetConditions("c"), OrderedSet<Condition>{});
    EXPECT_EQ(ChangeData().GetConditions("c"), std::nullopt);
    EXPECT_EQ(env.Reports(),
              (Strings{"parsing condition failed: 15", "parsing condition list failed: Prone, blinded"}));

    ChangeData record;
    // Conditions are written in the order they were put into the set.
    record.Set("c", OrderedSet<Condition>{Condition::stunned, Condition::blinded});
    EXPECT_EQ(record.Get("c"), "stunned,blinded");
    record.Set("c", OrderedSet<Condition>{});
    EXPECT_EQ(record.Get("c"), "none");
}

TEST_F(ChangeDataTest, ValidConditionTextIsExactlyWhatIsWritten) {
    // Stricter than GetConditions: "Prone" and "prone,prone" can be read but are not valid,
    // because writing them back would give a different text. The empty text is not valid either,
    // as an empty set is written as "none".
    const std::vector<std::pair<std::string, bool>> cases = {
        {"none", true},         {"prone,blinded", true},   {"Prone", false},
        {"prone,prone", false}, {"prone, blinded", false}, {"", false},
        {"None", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(ChangeData::ValidateConditions(text), valid) << text;
    }
}

TEST_F(ChangeDataTest, PointsAndPointLists) {
    ChangeData record;
    record.Set("at", glm::ivec2(3, -4));
    // Very small numbers take the exponent form, so 0.00001 is stored as 1E-05 and must read back
    // from it.
    record.Set("pos", glm::vec2(0.5f, 0.00001f));
    record.Set("path", std::vector<glm::ivec2>{{1, 2}, {3, 4}});
    record.Set("nowhere", std::vector<glm::ivec2>{});
    EXPECT_EQ(record.ToString(), "{at:3,-4, pos:0.5,1E-05, path:1,2;3,4, nowhere:none}");
    EXPECT_EQ(record.GetVector2Int("at"), glm::ivec2(3, -4));
    EXPECT_EQ(record.GetVector2("pos"), glm::vec2(0.5f, 0.00001f));
    EXPECT_EQ(record.GetVector2IntList("path"), (std::vector<glm::ivec2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(record.GetVector2IntList("nowhere"), std::vector<glm::ivec2>{});
    EXPECT_EQ(record.GetVector2IntList("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());

    // A point that does not read is left out with a report, and the rest of the list survives;
    // integer lists, by contrast, fail as a whole.
    EXPECT_EQ(WithText("p", "1,2;bad;3,4").GetVector2IntList("p"), (std::vector<glm::ivec2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(env.Reports(), (Strings{"could not parse vector2int from: bad"}));

    // Too many parts fail as well as a wrong separator. With "bad" above that makes three reports
    // in all, since "1.5,2" is a good pair of floats and adds none.
    EXPECT_EQ(WithText("p", "1,2,3").GetVector2Int("p"), std::nullopt);
    EXPECT_EQ(WithText("p", "1.5,2").GetVector2("p"), glm::vec2(1.5f, 2.0f));
    EXPECT_EQ(WithText("p", "1;2").GetVector2("p"), std::nullopt);
    EXPECT_EQ(env.Reports().size(), 3u);
    EXPECT_EQ(env.Reports().back(), "could not parse vector2 from: 1;2");
}

TEST_F(ChangeDataTest, ASquareReadsAlikeAtTheEdgesOfItsPlainDigitForm) {
    // Nine digits always fit 32 bits, as 999999999 is below 2147483647, but ten may not:
    // 1234567890 fits and 2147483648 does not. The cases stand on both sides of that limit, then
    // add signs, blanks and leading zeros, which are accepted, and missing or extra parts, which
    // are not.
    const std::vector<std::pair<std::string, std::optional<glm::ivec2>>> cases = {
        {"0,0", glm::ivec2(0, 0)},
        {"007,08", glm::ivec2(7, 8)},
        {"999999999,123456789", glm::ivec2(999999999, 123456789)},
        {"1234567890,1", glm::ivec2(1234567890, 1)},
        {"2,2147483647", glm::ivec2(2, 2147483647)},
        {"-3,4", glm::ivec2(-3, 4)},
        {"3,+4", glm::ivec2(3, 4)},
        {" 3,4 ", glm::ivec2(3, 4)},
        {"2147483648,1", std::nullopt},
        {"3,", std::nullopt},
        {",4", std::nullopt},
        {"3,4,", std::nullopt},
        {"3,,4", std::nullopt},
        {"3x,4", std::nullopt},
        {"3,4x", std::nullopt},
        {"34", std::nullopt},
        {"", std::nullopt},
    };
    // Collected in the order of the cases, so the check at the end asks for exactly one report per
    // refused text and none for the accepted ones.
    Strings reports;
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ChangeData::DestringifyVector2Int(text), expected) << text;
        if (!expected) {
            reports.push_back("could not parse vector2int from: " + text);
        }
    }
    EXPECT_EQ(env.Reports(), reports);
}

TEST_F(ChangeDataTest, TextListsSplitAtEveryComma) {
    // A comma always separates two elements, so "," gives two empty ones. The word "none" means no
    // elements, and the empty text gives nullopt without a report.
    const std::vector<std::pair<std::string, std::optional<Strings>>> cases = {
        {"", std::nullopt},  {"none", Strings{}},    {"a,,b", Strings{"a", "", "b"}},
        {"a", Strings{"a"}}, {",", Strings{"", ""}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(WithText("l", text).GetList("l"), expected) << text;
    }
    ChangeData record;
    // A comma inside an element is written like a separator; the text x,y,z has three parts when
    // it is split again.
    record.Set("l", Strings{"x,y", "z"});
    EXPECT_EQ(record.Get("l"), "x,y,z");
    EXPECT_EQ(record.GetList("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(ChangeDataTest, IntegerListsFailWholeOnOneBadElement) {
    ChangeData record;
    record.Set("ids", std::vector<int32_t>{5, -1, 0});
    record.Set("none", std::vector<int32_t>{});
    EXPECT_EQ(record.Get("ids"), "5,-1,0");
    EXPECT_EQ(record.GetIntList("ids"), (std::vector<int32_t>{5, -1, 0}));
    EXPECT_EQ(record.GetIntList("none"), std::vector<int32_t>{});
    EXPECT_TRUE(env.Reports().empty());

    // One element that is no number, or one too large for 32 bits, fails the whole list. The empty
    // text fails here with a report, where a text list gives nullopt silently.
    EXPECT_EQ(WithText("l", "1,x").GetIntList("l"), std::nullopt);
    EXPECT_EQ(WithText("l", "").GetIntList("l"), std::nullopt);
    EXPECT_EQ(WithText("l", "1,2147483648").GetIntList("l"), std::nullopt);
    EXPECT_EQ(env.Reports(),
              (Strings{"error parsing int list: 1,x for key: l", "error parsing int list:  for key: l",
                       "error parsing int list: 1,2147483648 for key: l"}));
}

TEST_F(ChangeDataTest, ByteDataIsBase64UnderData) {
    ChangeData record;
    const std::vector<std::uint8_t> bytes = {0x00, 0xFB, 0xFF, 'a'};
    // No key is passed: byte data goes under the fixed key "data". The four bytes need six base64
    // letters and two padding signs, and 0xFF brings the / of the standard alphabet into the text.
    record.Set(bytes);
    EXPECT_EQ(record.Get("data"), "APv/YQ==");
    EXPECT_EQ(record.GetData(), bytes);

    // An empty span still stores the key and reads back as no bytes; nullopt below removes the
    // key.
    record.Set(std::span<const std::uint8_t>());
    ASSERT_NE(record.GetProp("data"), nullptr);
    EXPECT_EQ(record.GetData(), std::vector<std::uint8_t>{});

    record.Set(std::nullopt);
    EXPECT_EQ(record.GetProp("data"), nullptr);
    EXPECT_EQ(record.GetData(), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());

    EXPECT_EQ(WithText("data", "not base64!").GetData(), std::nullopt);
    EXPECT_EQ(env.Reports().size(), 1u);
}

// Builds a wall-clock time that is tied to no time zone; the offset comes in only when a record
// stores it.
ChangeData::LocalTime Local(int year, unsigned month, unsigned day, int hour, int minute, int ms) {
    return std::chrono::local_days(std::chrono::year(year) / std::chrono::month(month) /
                                   std::chrono::day(day)) +
           std::chrono::hours(hour) + std::chrono::minutes(minute) + milliseconds(ms);
}

TEST_F(ChangeDataTest, TimesAreUnixMillisecondsInUtc) {
    ChangeData record;
    // The odd 123 milliseconds show that nothing is rounded to whole seconds.
    const engine::UtcTime instant{milliseconds(1735689600123)};
    record.Set("t", instant);
    EXPECT_EQ(record.Get("t"), "1735689600123");
    EXPECT_EQ(record.GetDatetime("t"), instant);

    // The rule puts local time one hour ahead of UTC in winter and two in summer. Noon on 15
    // January is therefore stored as 11:00 UTC and noon on 1 July as 10:00, so the offset must be
    // that of the date being stored and not of today.
    const testing::ScopedTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    record.Set("winter", Local(2025, 1, 15, 12, 0, 250));
    record.Set("summer", Local(2025, 7, 1, 12, 0, 250));
    EXPECT_EQ(record.GetDatetime("winter"),
              engine::UtcTime(std::chrono::sys_days(std::chrono::year(2025) / 1 / 15)) +
                  std::chrono::hours(11) + milliseconds(250));
    EXPECT_EQ(record.GetDatetime("summer"),
              engine::UtcTime(std::chrono::sys_days(std::chrono::year(2025) / 7 / 1)) +
                  std::chrono::hours(10) + milliseconds(250));
    EXPECT_TRUE(env.Reports().empty());

    EXPECT_EQ(WithText("t", "soon").GetDatetime("t"), std::nullopt);
    // Reads as a 64-bit number but lies at the start of the year 10000, which is refused. The
    // report therefore speaks of a datetime, while "soon" already fails as a long.
    EXPECT_EQ(WithText("t", "253402300800000").GetDatetime("t"), std::nullopt);
    EXPECT_EQ(env.Reports(), (Strings{"error parsing long: soon for key: t",
                                      "error parsing datetime: 253402300800000 for key: t"}));
}

// One record with a value from nearly all the setters, picked to be hard on JSON: quotes, a line
// break, a backslash, letters beyond ASCII, an empty text set hard and a long that a double cannot
// hold.
ChangeData EveryKind() {
    ChangeData record;
    record.Set("type", "modify");
    record.Set("name", "Grüße, \"Ada\"\n\\");
    record.Set("description", "", true);
    record.Set("int", int32_t{-42});
    record.Set("long", int64_t{9007199254740993});
    record.Set("float", 1.524f);
    record.Set("dead", true);
    record.Set("created", engine::UtcTime(milliseconds(1700000000000)));
    record.Set("size", Size::gargantuan);
    record.Set("chattype", ChatType::outOfCharacter);
    record.Set("conditions", OrderedSet<Condition>{Condition::prone, Condition::exhaustion2});
    record.Set("pos", glm::ivec2(-1, 7));
    record.Set("scale", glm::vec2(0.25f, 10000000.0f));
    record.Set("path", std::vector<glm::ivec2>{{0, 0}, {1, 1}});
    record.Set("tags", Strings{"a", "", "b"});
    record.Set("ids", std::vector<int32_t>{3, 1, 2});
    record.Set(std::vector<std::uint8_t>{1, 2, 3, 4});
    return record;
}

TEST_F(ChangeDataTest, JsonRoundTripKeepsEveryByteAndTheOrder) {
    const ChangeData record = EveryKind();
    const std::string json = record.ToJson();
    const auto read = ChangeData::FromJson(json);
    ASSERT_TRUE(read.has_value());
    // Comparing the JSON text a second time catches changes of order or bytes that equality of
    // records would let pass.
    EXPECT_EQ(read->ToJson(), json);
    EXPECT_EQ(Keys(*read), Keys(record));
    EXPECT_EQ(*read, record);
    EXPECT_EQ(read->GetConditions("conditions"), record.GetConditions("conditions"));
    EXPECT_EQ(read->GetData(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(ChangeDataTest, JsonHasOneObjectPerPairWithKeyThenValue) {
    ChangeData record;
    record.Set("type", "chat");
    record.Set("message", "héllo");
    // A key without a value is written as the empty text, so this difference is lost in JSON. In
    // the other direction a null in the JSON is read as a key without a value.
    record.Set("absent", static_cast<const char*>(nullptr), true);
    EXPECT_EQ(record.ToJson(),
              R"({"properties":[{"key":"type","value":"chat"},{"key":"message","value":"héllo"},)"
              R"({"key":"absent","value":""}]})");

    // Another writer's order of members and a null value.
    const auto read =
        ChangeData::FromJson(R"( {"properties":[{"value":"1","key":"b"},{"key":"a","value":null}]} )");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(Keys(*read), (Strings{"b", "a"}));
    ASSERT_NE(read->GetProp("a"), nullptr);
    EXPECT_EQ(read->Get("a"), std::nullopt);
}

TEST_F(ChangeDataTest, InvalidUtf8IsReplacedWhenWritten) {
    ChangeData record;
    // Neither 0xFF nor a 0xC3 followed by z is valid UTF-8. Each of the two bytes is replaced by
    // U+FFFD, which is EF BF BD in the expected text, and the result can be read again.
    record.Set("bad", "a\xFF\xC3z");
    std::string json;
    EXPECT_NO_THROW(json = record.ToJson());
    EXPECT_EQ(json, "{\"properties\":[{\"key\":\"bad\",\"value\":\"a\xEF\xBF\xBD\xEF\xBF\xBDz\"}]}");
    EXPECT_TRUE(ChangeData::FromJson(json).has_value());
}

TEST_F(ChangeDataTest, JsonIsWhatTheLibraryWritesOfTheSameRecord) {
    // Covers what a JSON writer must escape or replace: quotes, control characters, a zero byte,
    // cut-off sequences and bytes that are not UTF-8. The text with the zero byte is given its
    // length of 13, as it would otherwise end after "nul".
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            "say \"hi\" \\ back/slash",
                                            "tab\tnew\nline\rfeed\fbell\bend",
                                            std::string("nul\0one\x01unit\x1f", 13),
                                            "delete\x7f",
                                            "héllo wörld ✓",
                                            "a\xFF\xC3z",
                                            "\xE2\x82",
                                            "mixed \"é\"\n\x02"};
    ChangeData record;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ChangeData one;
        // The text is used in the key as well as in the value, so both are checked for escaping.
        // The hard set keeps the empty text from removing the key.
        one.Set("k" + texts[i], texts[i], true);
        EXPECT_EQ(one.ToJson(),
                  one.ToJsonValue().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << i;
        // Gathers the same values in one record, so that the commas between pairs are compared
        // too.
        record.Set("key " + NumberText::Format(static_cast<int32_t>(i)), texts[i], true);
    }
    record.Set("absent", static_cast<const char*>(nullptr), true);
    EXPECT_EQ(record.ToJson(),
              record.ToJsonValue().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    EXPECT_EQ(ChangeData().ToJson(), R"({"properties":[]})");
}

TEST_F(ChangeDataTest, MalformedJsonGivesNoRecordAndOneReport) {
    // Broken syntax, wrong types at each level, a pair without a key and a value that is not
    // UTF-8. A missing value and a missing key differ from null, which is accepted as a value.
    const std::vector<std::string> cases = {
        "",
        "{\"properties\":[",
        "{\"properties\":[]} trailing",
        "[]",
        R"({"properties":{}})",
        R"({"properties":[{"value":"v"}]})",
        R"({"properties":[{"key":"k","value":5}]})",
        R"({"properties":["k:v"]})",
        "{\"properties\":[{\"key\":\"k\",\"value\":\"\xFF\"}]}",
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::optional<ChangeData> read;
        EXPECT_NO_THROW(read = ChangeData::FromJson(cases[i])) << cases[i];
        EXPECT_FALSE(read.has_value()) << cases[i];
        // The reports add up over the loop, so i + 1 means exactly one for each text so far.
        EXPECT_EQ(env.Reports().size(), i + 1) << cases[i];
    }
    // An object without "properties" is accepted as an empty record and is not malformed.
    EXPECT_EQ(ChangeData::FromJson("{}"), ChangeData());
}

TEST_F(ChangeDataTest, ARecordOfUpToTenThousandKeysReadsInItsOrderAndOneMoreIsRefused) {
    // Written by hand, as another device may: a key given twice keeps its first place.
    std::string pairs;
    Strings order;
    // Makes one pair fewer than the limit, counting the names down: with 10000 as the limit these
    // are k10000 to k2. The order read back is thus the order written and not one that sorting
    // would give.
    for (std::size_t i = 0; i + 1 < ChangeData::maxKeys; ++i) {
        const std::string key = "k" + NumberText::Format(static_cast<int64_t>(ChangeData::maxKeys - i));
        pairs += R"({"key":")" + key + R"(","value":"1"},)";
        order.push_back(key);
    }
    // The pair number 10000 repeats k9999, so the text has as many pairs as allowed but one key
    // fewer. It takes the new value 2 and keeps its second place.
    const std::string again = R"({"key":")" + order[1] + R"(","value":"2"})";
    const auto read = ChangeData::FromJson(R"({"properties":[)" + pairs + again + "]}");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(Keys(*read), order);
    EXPECT_EQ(read->Get(order[1]), "2");
    EXPECT_EQ(read->Get(order.back()), "1");

    // Equal to the same pairs set in the opposite order; not once one value differs.
    ChangeData reversed;
    for (auto key = order.rbegin(); key != order.rend(); ++key) {
        reversed.Set(*key, *key == order[1] ? "2" : "1");
    }
    EXPECT_EQ(*read, reversed);
    // Changes k2, the last key of the one record and the first of the other, so equality has to
    // look at the values and not just at the keys.
    reversed.Set(order.back(), "3");
    EXPECT_NE(*read, reversed);
    EXPECT_TRUE(env.Reports().empty());

    // Two new keys on top of the 9999 make 10001, one too many, and the whole record is refused
    // instead of being cut short.
    const std::string twoMore = R"({"key":"x","value":""},{"key":"y","value":""})";
    EXPECT_FALSE(ChangeData::FromJson(R"({"properties":[)" + pairs + twoMore + "]}").has_value());
    EXPECT_EQ(env.Reports(), Strings{"could not read change record: more than 10000 keys"});
}

// The pairs a record must hold, in order, and what a scan of them finds for each key.
class PairModel {
public:
    using Pairs = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // A known key keeps its place and a new one goes to the end, the same rule the record follows.
    // The value may be nullopt, for a key that is there without a value.
    void Set(const std::string& key, std::optional<std::string> value) {
        const auto found = Position(key);
        if (found == pairs.end()) {
            pairs.emplace_back(key, std::move(value));
        } else {
            found->second = std::move(value);
        }
    }
    // Removing a key that is not there changes nothing, as with the record.
    void Remove(const std::string& key) {
        std::erase_if(pairs, [&](const auto& pair) { return pair.first == key; });
    }
    void Clear() { pairs.clear(); }

    // Every key of the universe is found exactly as the model has it, and the pairs stand in
    // its order.
    void Check(const ChangeData& record, const Strings& universe, const std::string& step) const {
        // The order is compared first, on its own, because the lookups below go by key and would
        // not notice a wrong order.
        Strings keys;
        for (const auto& pair : pairs) {
            keys.push_back(pair.first);
        }
        ASSERT_EQ(Keys(record), keys) << step;
        for (const std::string& key : universe) {
            const auto found = std::ranges::find(pairs, key, &Pairs::value_type::first);
            const ChangeData::Prop* prop = record.GetProp(key);
            // Get gives nullopt both for a missing key and for one without a value, so GetProp is
            // checked as well to tell them apart.
            if (found == pairs.end()) {
                ASSERT_EQ(prop, nullptr) << step << " key " << key;
                ASSERT_EQ(record.Get(key), std::nullopt) << step << " key " << key;
                continue;
            }
            ASSERT_NE(prop, nullptr) << step << " key " << key;
            ASSERT_EQ(prop->key, key) << step;
            ASSERT_EQ(prop->value, found->second) << step << " key " << key;
            ASSERT_EQ(record.Get(key), found->second) << step << " key " << key;
        }
    }

private:
    // A plain search from front to back, so the model has no index of its own that could go wrong.
    // Gives end() for an unknown key.
    Pairs::iterator Position(const std::string& key) {
        return std::ranges::find(pairs, key, &Pairs::value_type::first);
    }

    Pairs pairs;
};

TEST_F(ChangeDataTest, EveryKeyIsFoundAsAScanOfThePairsFindsIt) {
    // Keys of one length with the same first and last letters share their summary bit, as do
    // "ab" and "da"; the empty key is a key too. Hundreds of others make a long record.
    Strings universe = {"axb", "ayb", "azb", "ab", "da", "", "a", "hp", "position", "missing"};
    // The long tail follows the ten fixed names, so it starts at index 10; pick and the filling at
    // step 1500 both rely on that.
    for (int32_t i = 0; i < 300; ++i) {
        universe.push_back("k" + NumberText::Format(i));
    }
    // One draw in four goes to the tail. A draw of 8 divides by 4, giving 2, and takes
    // universe[12], which is "k2"; a draw of 7 gives 1 and takes universe[1], "ayb". Three draws
    // in four therefore land on the ten fixed names, so the same keys are set, removed and set
    // again many times.
    const auto pick = [&](std::size_t draw) {
        // Mostly the few colliding keys, now and then one of the long tail.
        return draw % 4 == 0 ? universe[10 + (draw / 4) % 300] : universe[(draw / 4) % 10];
    };

    ChangeData record;
    PairModel model;
    // A fixed seed makes the same steps come in each run, so a step named in a failure can be
    // reached again.
    std::mt19937 random(15);
    for (int step = 0; step < 4000; ++step) {
        // After this the record holds all 300 keys of the tail at once, while before it held only
        // those the draws had brought in.
        if (step == 1500) {
            // Past the reach of the positions table, and past the map's own index.
            for (std::size_t i = 0; i < 300; ++i) {
                const std::string text = "n" + NumberText::Format(static_cast<int64_t>(i));
                record.Set(universe[10 + i], text);
                model.Set(universe[10 + i], text);
            }
        }
        const std::string key = pick(random());
        const std::string other = pick(random());
        const std::string text = "v" + NumberText::Format(int32_t{step});
        const std::string name = "step " + NumberText::Format(int32_t{step});
        switch (random() % 10) {
        case 0:
        case 1:
            record.Set(key, text);
            model.Set(key, text);
            break;
        case 2:
            // The empty text without the hard flag removes the key, so the model calls Remove
            // here; case 3 sets the same text hard and stores it.
            record.Set(key, "");
            model.Remove(key);
            break;
        case 3:
            record.Set(key, "", true);
            model.Set(key, "");
            break;
        case 4:
            record.Set(key, static_cast<const char*>(nullptr), true);
            model.Set(key, std::nullopt);
            break;
        case 5:
            // The two keys may be the same or not be there at all; both must be harmless.
            record.RemoveKeys({std::string_view(key), std::string_view(other)});
            model.Remove(key);
            model.Remove(other);
            break;
        case 6:
            // Writes the value through the returned reference, past the setters. A key that is new
            // has to be added at the end and be found afterwards like one that was set.
            record.GetOrCreateProp(key).value = text;
            model.Set(key, text);
            break;
        case 7:
            record.Set(key, int32_t{step});
            model.Set(key, NumberText::Format(int32_t{step}));
            break;
        case 8: {
            // The copy must answer lookups by itself, and so must the record after it is assigned
            // back from that copy.
            const ChangeData copy = record;
            model.Check(copy, universe, name + " copy");
            record = copy;
            break;
        }
        default: {
            // The record moved away reads as before; the one left behind is empty and reusable.
            ChangeData moved = std::move(record);
            model.Check(moved, universe, name + " moved");
            PairModel left;
            left.Check(record, universe, name + " left");
            record.Set(key, text);
            record.Set(other, "", true);
            left.Set(key, text);
            left.Set(other, "");
            left.Check(record, universe, name + " left reused");
            record = std::move(moved);
        }
        }
        model.Check(record, universe, name);
        // A failed ASSERT in Check leaves only Check itself, so without this the loop would go on
        // and repeat the failure for thousands of steps.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // Read back, each key is found again where it was written (a key without a value is
    // written with the empty text).
    const auto read = ChangeData::FromJson(record.ToJson());
    ASSERT_TRUE(read.has_value());
    // Compares the JSON and not the records, since a key without a value comes back with the empty
    // text and would make the records unequal. The loop below asks only whether a key is present,
    // for the same reason.
    EXPECT_EQ(read->ToJson(), record.ToJson());
    for (const std::string& key : universe) {
        EXPECT_EQ(read->GetProp(key) == nullptr, record.GetProp(key) == nullptr) << key;
    }
}

TEST_F(ChangeDataTest, StringMapsNestAsTheirTextForm) {
    StringMap variables;
    variables.Set("level", int32_t{3});
    variables.Set("Rage", std::vector<std::string>{"1", "2"});
    ChangeData record;
    // The map is stored as its own text form under one key. An empty map becomes "none" and reads
    // back as an empty map, while a missing key gives nullopt.
    record.Set("variables", variables);
    record.Set("update_effect", StringMap());
    EXPECT_EQ(record.Get("variables"), variables.ToString());
    EXPECT_EQ(record.Get("update_effect"), "none");
    EXPECT_EQ(record.GetStringMap("variables"), variables);
    EXPECT_EQ(record.GetStringMap("update_effect"), StringMap());
    EXPECT_EQ(record.GetStringMap("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());

    // A pair that does not read is left out; the others still read.
    const auto read = WithText("variables", "level:3;broken").GetStringMap("variables");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ToString(), "level:3");
    EXPECT_EQ(env.Reports().size(), 1u);
}

} // namespace
} // namespace talemoot
