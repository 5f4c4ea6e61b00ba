#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace platform {
class Files;
}

// The raw spell data file of the data folder, as an import source of the catalogue. Nothing
// turns its records into spells.
struct SpellsData {
    // One raw record; every value but the level as the file spells it.
    struct SpellDataRaw {
        std::string name;
        std::string desc;
        std::string higher_level;
        std::string range;
        std::string components;
        std::string material;
        std::string ritual;
        std::string duration;
        std::string concentration;
        std::string casting_time;
        std::string school;
        // The file's "class".
        std::string klass;
        std::string archetype;
        std::string circles;
        std::string domains;
        std::string patrons;
        int32_t level_int = 0;
    };

    // "spells.json" of the folder: one list of raw records. A missing or unreadable file is
    // reported and gives none; a record that does not read is reported and left out.
    static SpellsData Load(const platform::Files& dataFolder);
    static SpellsData Read(std::string_view text);

    std::vector<SpellDataRaw> spells;
};

} // namespace talemoot
