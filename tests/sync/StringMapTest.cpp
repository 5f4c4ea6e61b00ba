/*
 * Checks StringMap, an ordered map of text values written as key:value pairs with semicolons
 * between them. Setters turn typed values into shared text forms and getters read them back, so
 * the tests compare ToString with what the getters give. Colons and semicolons are structure:
 * setters throw on them, and SafeValue and SafeListValue swap them for look-alikes first. Parse
 * and the getters do not throw on the bad text tried here; they skip it, give a fallback or give
 * no value, and report it.
 */
#include "sync/StringMap.h"

#include "support/TestEnvironment.h"
#include "util/NumberText.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class StringMapTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(StringMapTest, TextFormReadsBackToTheSameMap) {
    const StringMap map = StringMap::Parse("level:3;known_spells:a,b;empty:");
    EXPECT_EQ(map.GetInt("level"), 3);
    EXPECT_EQ(map.GetList("known_spells"), (Strings{"a", "b"}));
    EXPECT_EQ(map.Get("empty"), "");
    EXPECT_EQ(map.ToString(), "level:3;known_spells:a,b;empty:");
    EXPECT_EQ(StringMap::Parse(map.ToString()), map);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(StringMapTest, AHundredThousandPairsReadBackInTheirOrder) {
    std::string text;
    Strings keys;
    // Counting down makes the order of insertion the reverse of the numbers, so a map that sorted
    // its keys would fail.
    for (int32_t i = 100000; i > 0; --i) {
        keys.push_back("v" + NumberText::Format(i));
        text += keys.back() + ":" + NumberText::Format(i) + ";";
    }
    // A key that comes again keeps its first place and takes the later value.
    const StringMap map = StringMap::Parse(text + "v7:seven");
    EXPECT_EQ(map.Get("v7"), "seven");
    EXPECT_EQ(map.GetInt("v100000"), 100000);
    EXPECT_EQ(map.GetInt("v1"), 1);
    EXPECT_FALSE(map.Contains("v0"));
    // ToString puts no semicolon after the last pair, so the one the loop left is dropped.
    text.pop_back();
    // The semicolons at both ends tie the search to the whole pair; 6 is the length of ;v7:7; with
    // both of them.
    text.replace(text.find(";v7:7;"), 6, ";v7:seven;");
    EXPECT_EQ(map.ToString(), text);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(StringMapTest, EmptyMapIsNone) {
    EXPECT_EQ(StringMap().ToString(), "none");
    EXPECT_EQ(StringMap::Parse("none"), StringMap());
    EXPECT_TRUE(env.Reports().empty());

    // Empty text is not the form of an empty map but one part that is no pair. The result is still
    // empty, with a report that none does not cause.
    const StringMap fromEmptyText = StringMap::Parse("");
    EXPECT_EQ(fromEmptyText.ToString(), "none");
    EXPECT_EQ(env.Reports(), (Strings{"invalid variable pair: "}));
    EXPECT_EQ(env.crashReporter.Messages(), (Strings{"invalid variable pair: "}));
}

TEST_F(StringMapTest, ParseSkipsAndReportsEveryPartThatIsNotOnePair) {
    // The key a comes twice and keeps its first place with the later value. b has no colon, c:2:3
    // has two, and the last semicolon leaves an empty part.
    const StringMap map = StringMap::Parse("a:1;b;c:2:3;a:4;d:5;");
    EXPECT_EQ(map.ToString(), "a:4;d:5");
    EXPECT_EQ(env.Reports(), (Strings{"invalid variable pair: b", "invalid variable pair: c:2:3",
                                      "invalid variable pair: "}));
}

TEST_F(StringMapTest, EqualityComparesTheTextForm) {
    StringMap ab;
    ab.Set("a", 1);
    ab.Set("b", 2);
    StringMap ba;
    ba.Set("b", 2);
    ba.Set("a", 1);
    // The pairs are the same, but the texts are a:1;b:2 and b:2;a:1.
    EXPECT_NE(ab, ba);

    StringMap copy(ab);
    EXPECT_EQ(copy, ab);
    copy.Set("a", 9);
    EXPECT_NE(copy, ab);
    EXPECT_EQ(ab.GetInt("a"), 1);

    // A number stored as text and as a number has the same text form.
    StringMap asText;
    asText.Set("a", "1");
    asText.Set("b", "2");
    EXPECT_EQ(asText, ab);
    EXPECT_EQ(std::optional<StringMap>(), std::optional<StringMap>());
    EXPECT_NE(std::optional<StringMap>(ab), std::optional<StringMap>());
}

TEST_F(StringMapTest, TypedSettersWriteTheSharedForms) {
    StringMap map;
    map.Set("int", -5);
    map.Set("bool", true);
    map.Set("ability", AbilityType::Wisdom);
    // An empty condition set is written as none, while the empty list of texts below leaves
    // nothing after the colon.
    map.Set("none", OrderedSet<Condition>{});
    map.Set("conditions", OrderedSet<Condition>{Condition::prone, Condition::blinded});
    map.Set("color", engine::Color{1, 0.5f, 0, 1});
    map.Set("ints", std::vector<int32_t>{3, -1});
    map.Set("texts", Strings{"x", "", "y"});
    map.Set("noTexts", Strings{});
    EXPECT_EQ(map.ToString(), "int:-5;bool:True;ability:Wisdom;none:none;conditions:prone,blinded;"
                              "color:1,0.5,0,1;ints:3,-1;texts:x,,y;noTexts:");

    // Setting again replaces in place; no value removes the key.
    map.Set("int", false);
    // The cast picks the overload for C strings; a null pointer there removes the key, as an empty
    // optional does.
    map.Set("bool", static_cast<const char*>(nullptr));
    map.Set("ability", std::optional<std::string>());
    map.Set("ints", std::optional<std::vector<int32_t>>());
    map.Set("texts", std::optional<Strings>(Strings{"z"}));
    EXPECT_EQ(map.ToString(),
              "int:False;none:none;conditions:prone,blinded;color:1,0.5,0,1;texts:z;noTexts:");
}

TEST_F(StringMapTest, AddAllOverwritesAndAppendsInTheOtherOrder) {
    StringMap map = StringMap::Parse("a:1;b:2");
    map.AddAll(StringMap::Parse("c:3;a:4"));
    EXPECT_EQ(map.ToString(), "a:4;b:2;c:3");
    map.Remove("b");
    map.Remove("missing");
    EXPECT_FALSE(map.Contains("b"));
    EXPECT_TRUE(map.Contains("c"));
    EXPECT_EQ(map.ToString(), "a:4;c:3");
}

TEST_F(StringMapTest, SeparatorsInKeysAndValuesAreRefused) {
    StringMap map = StringMap::Parse("a:1");
    struct Case {
        const char* what;
        std::function<void(StringMap&)> set;
        std::string message;
    };
    // The message quotes the refused text: of the list with ok and x,y it names the second element
    // alone.
    const Case cases[] = {
        {"colon in a value", [](StringMap& m) { m.Set("a", "x:y"); },
         "stringmap values cannot contain : or ; - x:y"},
        {"semicolon in a value", [](StringMap& m) { m.Set("b", "x;y"); },
         "stringmap values cannot contain : or ; - x;y"},
        {"comma in a list element",
         [](StringMap& m) {
             m.Set("a", Strings{"ok", "x,y"});
         },
         "stringmap list values cannot contain : , or ; - x,y"},
        {"colon in a list element", [](StringMap& m) { m.Set("a", Strings{"x:y"}); },
         "stringmap list values cannot contain : , or ; - x:y"},
        {"semicolon in a key", [](StringMap& m) { m.Set("b;c", 1); },
         "stringmap keys cannot contain : or ; - b;c"},
        {"colon in a key", [](StringMap& m) { m.Set("b:c", "1"); },
         "stringmap keys cannot contain : or ; - b:c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.set(map);
            ADD_FAILURE() << "not refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // A refused call must leave the map as it was, so the check has to come before the change.
        // Where a case sets the existing key a, a half-done Set would show in its value.
        EXPECT_EQ(map.ToString(), "a:1");
    }
    // A comma is fine in a plain value.
    map.Set("a", "x,y");
    EXPECT_EQ(map.Get("a"), "x,y");
}

TEST_F(StringMapTest, SafeValuesPassTheSeparatorChecksAndReadBack) {
    // Full-width characters replace the plain colon and semicolon. SafeValue leaves the comma,
    // which a plain value may hold; SafeListValue replaces it too, for it would split the element.
    // Reading does not turn them back.
    EXPECT_EQ(StringMap::SafeValue("Hit: 1d6; then, prone"), "Hit\uFF1A 1d6\uFF1B then, prone");
    EXPECT_EQ(StringMap::SafeListValue("a:b;c,d"), "a\uFF1Ab\uFF1Bc\uFF0Cd");

    StringMap map;
    map.Set("description", StringMap::SafeValue("x:y;z"));
    map.Set("names", Strings{StringMap::SafeListValue("a,b"), "c"});
    const StringMap read = StringMap::Parse(map.ToString());
    EXPECT_EQ(read.Get("description"), "x\uFF1Ay\uFF1Bz");
    EXPECT_EQ(read.GetList("names"), (Strings{"a\uFF0Cb", "c"}));
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(StringMapTest, NumberGettersReportWhatDoesNotRead) {
    // Spaces around a number are ignored. 2147483648 is one more than int32_t can hold, so it does
    // not read.
    const StringMap map = StringMap::Parse("n: 42 ;bad:4x;big:2147483648;ints:1,x,,-3;empty:");
    EXPECT_EQ(map.GetInt("n"), 42);
    EXPECT_EQ(map.GetInt("missing"), std::nullopt);
    EXPECT_EQ(map.GetIntDefault("missing", 7), 7);
    // A missing key is not reported, which has to be checked before the bad values below add their
    // reports.
    EXPECT_TRUE(env.Reports().empty());

    EXPECT_EQ(map.GetInt("bad"), std::nullopt);
    EXPECT_EQ(map.GetIntDefault("big", 7), 7);
    // An element that does not read becomes 0 and keeps its place, so 1,x,,-3 gives four numbers.
    // Empty text counts as one empty element and gives a single 0.
    EXPECT_EQ(map.GetIntArray("ints"), (std::vector<int32_t>{1, 0, 0, -3}));
    EXPECT_EQ(map.GetIntArray("empty"), (std::vector<int32_t>{0}));
    EXPECT_EQ(map.GetIntArray("missing"), std::nullopt);
    const Strings expected{"int parse error: 4x", "int parse error: 2147483648",
                           "invalid int string value for: ints : x",
                           "invalid int string value for: ints : ", "invalid int string value for: empty : "};
    EXPECT_EQ(env.Reports(), expected);
    EXPECT_EQ(env.crashReporter.Messages(), expected);
}

TEST_F(StringMapTest, BoolAndAbilityReadLeniently) {
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    // Case and surrounding white space do not matter, but 1 and yes are no booleans.
    for (const Case& c :
         {Case{"True", true}, Case{"true", true}, Case{" True ", true}, Case{"\tFALSE\n", false},
          Case{"yes", std::nullopt}, Case{"", std::nullopt}, Case{"1", std::nullopt}}) {
        StringMap map;
        map.Set("flag", c.text);
        EXPECT_EQ(map.GetBool("flag"), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(StringMap().GetBool("flag"), std::nullopt);

    // An ability reads by its exact name or by its number, here 5 for Charisma. Unlike booleans
    // and conditions, it does not read in lower case.
    const StringMap map = StringMap::Parse("name:Wisdom;number:5;lower:wisdom");
    EXPECT_EQ(map.GetAbilityType("name"), AbilityType::Wisdom);
    EXPECT_EQ(map.GetAbilityType("number"), AbilityType::Charisma);
    EXPECT_EQ(map.GetAbilityType("lower"), std::nullopt);
    EXPECT_EQ(map.GetAbilityType("missing"), std::nullopt);
    EXPECT_EQ(env.Reports(), (Strings{"bool parse error: yes", "bool parse error: ", "bool parse error: 1",
                                      "AbilityType parse error: wisdom"}));
}

TEST_F(StringMapTest, ListsSplitAtEveryCommaWithoutAnEmptyListForm) {
    const StringMap map = StringMap::Parse("spells:a,,b;empty:;none:none");
    EXPECT_EQ(map.GetList("spells"), (Strings{"a", "", "b"}));
    // Text is split as it stands, so an empty value is one empty element and none is an ordinary
    // word. A missing key gives an absent list, or an empty one from GetListDefault.
    EXPECT_EQ(map.GetList("empty"), (Strings{""}));
    EXPECT_EQ(map.GetList("none"), (Strings{"none"}));
    EXPECT_EQ(map.GetList("missing"), std::nullopt);
    EXPECT_EQ(map.GetListDefault("missing"), Strings{});
    EXPECT_EQ(map.GetListDefault("spells"), (Strings{"a", "", "b"}));
}

TEST_F(StringMapTest, ColorsAndConditionsUseTheirOwnReaders) {
    const StringMap map = StringMap::Parse("color:0.5,0.25,1,1;short:1,0,0;conditions:Prone,BLINDED,prone;"
                                           "none:none;bad:prone,sleepy");
    EXPECT_EQ(map.GetColor("color"), (engine::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(map.GetColor("missing"), std::nullopt);
    // Names read in upper or lower case, and the second prone adds nothing to the set.
    EXPECT_EQ(map.GetConditions("conditions"), (OrderedSet<Condition>{Condition::prone, Condition::blinded}));
    EXPECT_EQ(map.GetConditions("none"), OrderedSet<Condition>{});
    EXPECT_EQ(map.GetConditions("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());

    // A color that does not read falls back to white, so the report is the sign of the failure,
    // while one unknown condition makes the whole set absent.
    EXPECT_EQ(map.GetColor("short"), engine::Color::White());
    EXPECT_EQ(map.GetConditions("bad"), std::nullopt);
    EXPECT_EQ(env.Reports(),
              (Strings{"Color Deserialize Error: 1,0,0", "parsing condition list failed: prone,sleepy"}));
    // The condition list reader keeps its reports from the crash reporter.
    EXPECT_EQ(env.crashReporter.Messages(), (Strings{"Color Deserialize Error: 1,0,0"}));
}

} // namespace
} // namespace talemoot
