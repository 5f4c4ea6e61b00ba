#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace platform {
class Files;
}

// Random names of people, dragons, taverns and towns, each word drawn on its own from a word
// list. The lists are read once, when the generator is made.
class NameGenerator : public engine::SceneObject, public engine::Singleton<NameGenerator> {
public:
    // The text of each word list; none for a file that could not be read.
    struct Files {
        std::optional<std::string> humanFFile;
        std::optional<std::string> humanMFile;
        std::optional<std::string> humanLastFile;
        std::optional<std::string> elfFFile;
        std::optional<std::string> elfMFile;
        std::optional<std::string> elfLastFile;
        std::optional<std::string> dwarfFFile;
        std::optional<std::string> dwarfMFile;
        std::optional<std::string> dwarfLastFile;
        std::optional<std::string> goblinsFile;
        std::optional<std::string> orcsFile;
        std::optional<std::string> dragonsFile;
        std::optional<std::string> barAdjFile;
        std::optional<std::string> barNounFile;
        std::optional<std::string> townMiddleFile;
        std::optional<std::string> townSuffixFile;
    };

    // Each list from its file in the folder, named after the list: humanF.txt, barNoun.txt ...
    static Files Read(const platform::Files& folder);

    // A list whose text is missing holds the one word "error", and says so in the diagnostic log.
    explicit NameGenerator(const Files& files);

    // The entries of a word list's text: every piece between line breaks, empty ones too, less
    // the first empty one, so that a final line break adds no entry.
    static std::vector<std::string> Entries(std::string_view text);

    // First name and surname.
    std::string HumanF() const;
    std::string HumanM() const;
    std::string ElfF() const;
    std::string ElfM() const;
    // The surname is two parts run together, the second in lower case: Stone and Hammer give
    // Stonehammer.
    std::string DwarfF() const;
    std::string DwarfM() const;
    // Two words with a blank between them.
    std::string Orc() const;
    std::string Goblin() const;
    std::string Dragon() const;
    // "The Red Dragon".
    std::string Bar() const;
    // "Oakford".
    std::string Town() const;

    std::vector<std::string> humanF;
    std::vector<std::string> humanM;
    std::vector<std::string> humanLast;
    std::vector<std::string> elfF;
    std::vector<std::string> elfM;
    std::vector<std::string> elfLast;
    std::vector<std::string> dwarfF;
    std::vector<std::string> dwarfM;
    std::vector<std::string> dwarfLast;
    std::vector<std::string> goblins;
    std::vector<std::string> orcs;
    std::vector<std::string> dragons;
    std::vector<std::string> barAdj;
    std::vector<std::string> barNoun;
    std::vector<std::string> townMiddle;
    std::vector<std::string> townSuffix;

private:
    std::string Dwarf(const std::vector<std::string>& firstNames) const;
};

} // namespace talemoot
