/*
 * Makes random names by joining words drawn from word lists. Read loads the texts from a folder,
 * the constructor splits them into lists, and the name methods draw from those. Loading is
 * separate from construction, so a generator can also be made from texts that came from elsewhere.
 * One table ties file, text and list together and drives both steps.
 */
#include "board/generators/NameGenerator.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "util/ListAndArrayExtensions.h"
#include "util/StringExtensions.h"
#include "util/TextSplit.h"
#include "util/UnicodeCase.h"

#include <algorithm>
#include <array>

namespace talemoot {
namespace {

using List = std::vector<std::string> NameGenerator::*;
using Text = std::optional<std::string> NameGenerator::Files::*;

// A row holds pointers to members, not to objects, so the table works with whichever Files and
// generator it is applied to.
struct WordList {
    const char* fileName;
    Text text;
    List list;
};

// A new list needs a member in Files and in the generator, a row here and a larger count. A count
// raised without a row would leave null member pointers for the loops to follow.
constexpr std::array<WordList, 16> wordLists{{
    {"humanF.txt", &NameGenerator::Files::humanFFile, &NameGenerator::humanF},
    {"humanM.txt", &NameGenerator::Files::humanMFile, &NameGenerator::humanM},
    {"humanLast.txt", &NameGenerator::Files::humanLastFile, &NameGenerator::humanLast},
    {"elfF.txt", &NameGenerator::Files::elfFFile, &NameGenerator::elfF},
    {"elfM.txt", &NameGenerator::Files::elfMFile, &NameGenerator::elfM},
    {"elfLast.txt", &NameGenerator::Files::elfLastFile, &NameGenerator::elfLast},
    {"dwarfF.txt", &NameGenerator::Files::dwarfFFile, &NameGenerator::dwarfF},
    {"dwarfM.txt", &NameGenerator::Files::dwarfMFile, &NameGenerator::dwarfM},
    {"dwarfLast.txt", &NameGenerator::Files::dwarfLastFile, &NameGenerator::dwarfLast},
    {"goblins.txt", &NameGenerator::Files::goblinsFile, &NameGenerator::goblins},
    {"orcs.txt", &NameGenerator::Files::orcsFile, &NameGenerator::orcs},
    {"dragons.txt", &NameGenerator::Files::dragonsFile, &NameGenerator::dragons},
    {"barAdj.txt", &NameGenerator::Files::barAdjFile, &NameGenerator::barAdj},
    {"barNoun.txt", &NameGenerator::Files::barNounFile, &NameGenerator::barNoun},
    {"townMiddle.txt", &NameGenerator::Files::townMiddleFile, &NameGenerator::townMiddle},
    {"townSuffix.txt", &NameGenerator::Files::townSuffixFile, &NameGenerator::townSuffix},
}};

// An empty list gives an empty word.
std::string Word(const std::vector<std::string>& list) {
    return ListAndArrayExtensions::RandomElement(list);
}

// Two words with the text between them, drawn in reading order.
std::string Pair(const std::vector<std::string>& first, std::string_view between,
                 const std::vector<std::string>& second) {
    // Separate statements fix the order of the draws; within one expression the compiler may draw
    // the second word first.
    std::string name = Word(first);
    name += between;
    name += Word(second);
    return name;
}

} // namespace

NameGenerator::Files NameGenerator::Read(const platform::Files& folder) {
    Files files;
    for (const WordList& wordList : wordLists) {
        files.*wordList.text = folder.Read(wordList.fileName).text;
    }
    return files;
}

NameGenerator::NameGenerator(const Files& files)
    : SceneObject("NameGenerator") {
    for (const WordList& wordList : wordLists) {
        if (const auto& text = files.*wordList.text) {
            this->*wordList.list = Entries(*text);
        } else {
            GetScene().GetLog().Log("error loading names file: null");
            // One word in the list keeps the name methods working, and it then shows up in the
            // names, as in "Mira error".
            this->*wordList.list = {"error"};
        }
    }
}

std::vector<std::string> NameGenerator::Entries(std::string_view text) {
    std::vector<std::string> entries;
    for (const std::string_view piece : SplitAt(text, '\n')) {
        entries.emplace_back(piece);
    }
    // Ash and Oak, each followed by a line break, split into Ash, Oak and an empty piece, which is
    // removed. With a blank line between them as well, one empty entry stays and can be drawn.
    if (const auto empty = std::ranges::find(entries, ""); empty != entries.end()) {
        entries.erase(empty);
    }
    return entries;
}

std::string NameGenerator::HumanF() const {
    return Pair(humanF, " ", humanLast);
}

std::string NameGenerator::HumanM() const {
    return Pair(humanM, " ", humanLast);
}

std::string NameGenerator::ElfF() const {
    return Pair(elfF, " ", elfLast);
}

std::string NameGenerator::ElfM() const {
    return Pair(elfM, " ", elfLast);
}

std::string NameGenerator::DwarfF() const {
    return Dwarf(dwarfF);
}

std::string NameGenerator::DwarfM() const {
    return Dwarf(dwarfM);
}

std::string NameGenerator::Orc() const {
    // Both words come from one list, so the same word can come up twice.
    return Pair(orcs, " ", orcs);
}

std::string NameGenerator::Goblin() const {
    return Pair(goblins, " ", goblins);
}

std::string NameGenerator::Dragon() const {
    return Word(dragons);
}

std::string NameGenerator::Bar() const {
    std::string made = "The " + StringExtensions::Capitalize(Word(barAdj));
    made += " " + StringExtensions::Capitalize(Word(barNoun));
    return made;
}

std::string NameGenerator::Town() const {
    std::string made = StringExtensions::Capitalize(Word(townMiddle));
    // The suffix keeps its case and joins without a blank: oak and ford give Oakford.
    made += Word(townSuffix);
    return made;
}

// Both surname parts come from dwarfLast, so the second is lowered to make the two read as one
// word.
std::string NameGenerator::Dwarf(const std::vector<std::string>& firstNames) const {
    std::string made = Pair(firstNames, " ", dwarfLast);
    made += UnicodeCase::Lower(Word(dwarfLast));
    return made;
}

} // namespace talemoot
