#pragma once

#include "board/generators/NameGenerator.h"

namespace talemoot::testing {

// One word in every list of people's names, so that a name shows which lists it came from.
inline NameGenerator::Files OneWordLists() {
    NameGenerator::Files files;
    files.humanFFile = "Alys\n";
    files.humanMFile = "Bram\n";
    files.humanLastFile = "Cooper\n";
    files.elfFFile = "Ilyra\n";
    files.elfMFile = "Aeris\n";
    files.elfLastFile = "Leafsong\n";
    files.dwarfFFile = "Dagna\n";
    files.dwarfMFile = "Adrik\n";
    files.dwarfLastFile = "Stone\n";
    files.goblinsFile = "Snik\n";
    files.orcsFile = "Ugrak\n";
    files.dragonsFile = "Cindrath\n";
    return files;
}

} // namespace talemoot::testing
