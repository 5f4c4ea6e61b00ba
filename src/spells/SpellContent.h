#pragma once

#include "spells/Spell.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The spell catalogue of the content folder (content/spells.json). An entry that does not read
// is reported and left out: a level outside 0 to 9, an unknown school or component, a name
// that is empty or holds ",", ":" or ";" (stored lists are joined by them), or a name whose
// lookup form an earlier spell has.
struct SpellContent {
    std::vector<Spell> spells;
    // What was reported, in order.
    std::vector<std::string> problems;

    static SpellContent Read(std::string_view text);
    // A file that cannot be read is reported and gives no spells.
    static SpellContent Load(const std::filesystem::path& path);
};

} // namespace talemoot
