/*
 * Numbers the languages and pairs each one with its text through a specialization of EnumNames.
 * The enum and the table are separate lists, so a language added to one has to be added to the
 * other by hand.
 */
#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// A language a creature can speak.
enum class Language {
    // The numbers are written out, so reordering the lines or inserting a language doesn't shift
    // the value of another.
    common = 0,
    dwarvish = 1,
    elvish = 2,
    giant = 3,
    gnomish = 4,
    goblin = 5,
    halfling = 6,
    orc = 7,
    abyssal = 8,
    celestial = 9,
    draconic = 10,
    deepSpeech = 11,
    infernal = 12,
    primordial = 13,
    sylvan = 14,
    undercommon = 15,
    thievesCant = 16,
    druidic = 17,
};

// Each text is spelled exactly like its enumerator, capitals included, as in "deepSpeech". The
// array takes its length from the entries, so there is no count to adjust.
template <> struct EnumNames<Language> {
    static constexpr std::array entries{
        EnumEntry<Language>{Language::common, "common"},
        EnumEntry<Language>{Language::dwarvish, "dwarvish"},
        EnumEntry<Language>{Language::elvish, "elvish"},
        EnumEntry<Language>{Language::giant, "giant"},
        EnumEntry<Language>{Language::gnomish, "gnomish"},
        EnumEntry<Language>{Language::goblin, "goblin"},
        EnumEntry<Language>{Language::halfling, "halfling"},
        EnumEntry<Language>{Language::orc, "orc"},
        EnumEntry<Language>{Language::abyssal, "abyssal"},
        EnumEntry<Language>{Language::celestial, "celestial"},
        EnumEntry<Language>{Language::draconic, "draconic"},
        EnumEntry<Language>{Language::deepSpeech, "deepSpeech"},
        EnumEntry<Language>{Language::infernal, "infernal"},
        EnumEntry<Language>{Language::primordial, "primordial"},
        EnumEntry<Language>{Language::sylvan, "sylvan"},
        EnumEntry<Language>{Language::undercommon, "undercommon"},
        EnumEntry<Language>{Language::thievesCant, "thievesCant"},
        EnumEntry<Language>{Language::druidic, "druidic"},
    };
};

} // namespace talemoot
