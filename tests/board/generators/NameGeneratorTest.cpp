/*
 * Builds names from word lists and checks both the words and the random draws behind them. Text
 * for sixteen lists goes in through NameGenerator::Files, is cut into words by Entries, and each
 * name method then draws one word at a time and joins them. Where the words must be known
 * beforehand, a ScriptedRandom in scope supplies the queued draws and records the range asked for.
 * The last two tests read real files, first with most of them missing and then the shipped ones.
 */
#include "board/generators/NameGenerator.h"

#include "platform/ContentFolder.h"
#include "platform/Files.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using ::testing::ElementsAre;
using Draw = testing::ScriptedRandom::Draw;
using IntDraw = testing::ScriptedRandom::IntDraw;

// Two words in every list, so that a draw of 1 shows which list a word came from.
NameGenerator::Files TwoWordLists() {
    NameGenerator::Files files;
    files.humanFFile = "Alys\nBera\n";
    files.humanMFile = "Bram\nHugo\n";
    files.humanLastFile = "Cooper\nMarsh\n";
    files.elfFFile = "Ilyra\nNimwen\n";
    files.elfMFile = "Aeris\nOlthar\n";
    files.elfLastFile = "Leafsong\nMistvale\n";
    files.dwarfFFile = "Dagna\nRuna\n";
    files.dwarfMFile = "Adrik\nGorm\n";
    files.dwarfLastFile = "Stone\nHammer\n";
    files.goblinsFile = "Snik\nGrub\n";
    files.orcsFile = "Ugrak\nThrag\n";
    files.dragonsFile = "Cindrath\nNythrax\n";
    // Bar and town words are given in lower case because the name methods set the capitals: "red"
    // and "dragon" become "The Red Dragon", while "oak" and "ford" become "Oakford".
    files.barAdjFile = "red\ngolden\n";
    files.barNounFile = "goose\ndragon\n";
    files.townMiddleFile = "elm\noak\n";
    files.townSuffixFile = "ford\nwick\n";
    return files;
}

// One row of the table: the method to call, the list index it draws for each word in turn, and the
// joined result.
struct NameCase {
    std::string (NameGenerator::*make)() const;
    std::vector<int32_t> draws;
    std::string name;
};

TEST(NameGeneratorTest, EachNameJoinsItsWordsInOrder) {
    testing::TestEnvironment env;
    const auto& names = env.scene.Create<NameGenerator>(TwoWordLists());
    // HumanF with the draws 0 and 1 takes Alys from the first names and Marsh from the last names.
    // A dwarf's surname uses the same list twice and lowers the second word: 1 then 0 gives Hammer
    // and stone, so "Hammerstone". Orcs and goblins draw both words from one list, and the same
    // word may come twice, as in "Snik Snik".
    const NameCase cases[] = {
        {&NameGenerator::HumanF, {0, 1}, "Alys Marsh"},
        {&NameGenerator::HumanM, {1, 0}, "Hugo Cooper"},
        {&NameGenerator::ElfF, {1, 1}, "Nimwen Mistvale"},
        {&NameGenerator::ElfM, {0, 0}, "Aeris Leafsong"},
        {&NameGenerator::DwarfF, {1, 1, 0}, "Runa Hammerstone"},
        {&NameGenerator::DwarfM, {0, 0, 1}, "Adrik Stonehammer"},
        {&NameGenerator::Orc, {1, 0}, "Thrag Ugrak"},
        {&NameGenerator::Goblin, {0, 0}, "Snik Snik"},
        {&NameGenerator::Dragon, {1}, "Nythrax"},
        {&NameGenerator::Bar, {0, 1}, "The Red Dragon"},
        {&NameGenerator::Town, {1, 0}, "Oakford"},
    };
    for (const NameCase& c : cases) {
        // A new script for each row, so that Draws() below holds just the draws of this name.
        testing::ScriptedRandom random;
        for (const int32_t draw : c.draws) {
            random.QueueInts({draw});
        }
        EXPECT_EQ((names.*c.make)(), c.name);
        // One draw over a whole two-word list for each word.
        EXPECT_EQ(random.Draws(), std::vector<Draw>(c.draws.size(), Draw{IntDraw{0, 2}})) << c.name;
    }
}

TEST(NameGeneratorTest, AnEmptyListGivesAnEmptyWordWithoutADraw) {
    testing::TestEnvironment env;
    NameGenerator::Files files = TwoWordLists();
    files.barAdjFile = "";
    const auto& names = env.scene.Create<NameGenerator>(files);
    testing::ScriptedRandom random;
    // One draw is queued, and it goes to the noun: index 1 is dragon. If the empty adjective list
    // drew as well, it would take this value.
    random.QueueInts({1});
    // The empty word still stands between its two spaces, so the name has a double space.
    EXPECT_EQ(names.Bar(), "The  Dragon");
    EXPECT_THAT(random.Draws(), ElementsAre(Draw{IntDraw{0, 2}}));
}

struct EntriesCase {
    std::string_view text;
    std::vector<std::string> entries;
    const char* what;
};

// The text is cut at line feeds and the first empty piece is dropped, wherever it stands; later
// empty pieces stay.
TEST(NameGeneratorTest, EntriesAreThePiecesBetweenLineBreaksLessTheFirstEmptyOne) {
    // As an example, "a\n\nb\n" is cut into a, empty, b, empty. The first empty piece goes and a,
    // b, empty remain. A lone line feed gives two empty pieces and keeps one, and a carriage
    // return stays part of its word.
    const EntriesCase cases[] = {
        {"a\nb\n", {"a", "b"}, "a final line break adds nothing"},
        {"a\nb", {"a", "b"}, "no final line break"},
        {"", {}, "empty text"},
        {"\n", {""}, "only the first of two empty pieces goes"},
        {"\na\nb", {"a", "b"}, "a leading line break"},
        {"a\n\nb\n", {"a", "b", ""}, "an empty line goes, then the final break leaves one"},
        {"a b\r\nc", {"a b\r", "c"}, "only the line feed breaks"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameGenerator::Entries(c.text), c.entries) << c.what;
    }
}

TEST(NameGeneratorTest, AMissingFileMakesItsListReadError) {
    testing::TestEnvironment env;
    testing::TempFolder folder;
    // Two of the sixteen files exist and hold one word each, which leaves fourteen lists to fail.
    std::ofstream(folder.Path() / "humanF.txt") << "Alys\n";
    std::ofstream(folder.Path() / "barNoun.txt") << "goose\n";
    const auto& names = env.scene.Create<NameGenerator>(NameGenerator::Read(platform::Files(folder.Path())));

    EXPECT_EQ(names.humanF, std::vector<std::string>{"Alys"});
    // No script is needed here, because each list in use can yield just one word: its own or
    // "error". That word is joined like any other, so Bar capitalises it and DwarfM puts it in
    // three times.
    EXPECT_EQ(names.HumanF(), "Alys error");
    EXPECT_EQ(names.Bar(), "The Error Goose");
    EXPECT_EQ(names.DwarfM(), "error errorerror");
    // One line for each of the fourteen missing lists.
    const auto lines = env.log.Texts(platform::LogKind::log);
    EXPECT_EQ(std::ranges::count(lines, "error loading names file: null"), 14);
}

TEST(NameGeneratorTest, TheShippedListsAllLoadWithWordsOfTheirOwn) {
    testing::TestEnvironment env;
    const auto& names = env.scene.Create<NameGenerator>(
        NameGenerator::Read(platform::Files(platform::ContentFolder() / "names")));
    EXPECT_FALSE(env.Logged("error loading names file: null"));
    // Pointers, so that one loop can go over all sixteen lists without copying them.
    for (const auto* list :
         {&names.humanF, &names.humanM, &names.humanLast, &names.elfF, &names.elfM, &names.elfLast,
          &names.dwarfF, &names.dwarfM, &names.dwarfLast, &names.goblins, &names.orcs, &names.dragons,
          &names.barAdj, &names.barNoun, &names.townMiddle, &names.townSuffix}) {
        EXPECT_GE(list->size(), 20u);
        // Entries drops one empty piece, so a file may end in a line break, but a blank line
        // besides that would leave an empty word to be drawn.
        EXPECT_EQ(std::ranges::count(*list, ""), 0);
    }
    // Tavern and town words are capitalised as they are put together.
    for (const auto* list : {&names.barAdj, &names.barNoun, &names.townMiddle, &names.townSuffix}) {
        for (const std::string& word : *list) {
            EXPECT_TRUE(std::ranges::none_of(word, [](char c) { return c >= 'A' && c <= 'Z'; })) << word;
        }
    }
}

} // namespace
} // namespace talemoot
