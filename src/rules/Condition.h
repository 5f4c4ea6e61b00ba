/*
 * Names the conditions and ties each to the text that change records use for it. A new member
 * needs an entry in the name table below and a text in the table of condition descriptions.
 */
#pragma once

#include "util/EnumNames.h"

#include <array>

namespace talemoot {

// A condition a creature can have; each level of exhaustion is a member of its own.
enum class Condition : int {
    blinded = 0,
    charmed = 1,
    deafened = 2,
    // The levels of exhaustion are consecutive, so a level's number is the level plus 2: level 1
    // is 3 and level 5 is 7. A member put in before or among them would break that.
    exhaustion1 = 3,
    exhaustion2 = 4,
    exhaustion3 = 5,
    exhaustion4 = 6,
    exhaustion5 = 7,
    frightened = 8,
    grappled = 9,
    incapacitated = 10,
    invisible = 11,
    paralyzed = 12,
    petrified = 13,
    poisoned = 14,
    prone = 15,
    restrained = 16,
    stunned = 17,
    unconscious = 18,
};

// These names are written into change records and looked up when reading them, so renaming one
// makes records with the old name unreadable.
template <> struct EnumNames<Condition> {
    static constexpr std::array entries{
        EnumEntry<Condition>{Condition::blinded, "blinded"},
        EnumEntry<Condition>{Condition::charmed, "charmed"},
        EnumEntry<Condition>{Condition::deafened, "deafened"},
        EnumEntry<Condition>{Condition::exhaustion1, "exhaustion1"},
        EnumEntry<Condition>{Condition::exhaustion2, "exhaustion2"},
        EnumEntry<Condition>{Condition::exhaustion3, "exhaustion3"},
        EnumEntry<Condition>{Condition::exhaustion4, "exhaustion4"},
        EnumEntry<Condition>{Condition::exhaustion5, "exhaustion5"},
        EnumEntry<Condition>{Condition::frightened, "frightened"},
        EnumEntry<Condition>{Condition::grappled, "grappled"},
        EnumEntry<Condition>{Condition::incapacitated, "incapacitated"},
        EnumEntry<Condition>{Condition::invisible, "invisible"},
        EnumEntry<Condition>{Condition::paralyzed, "paralyzed"},
        EnumEntry<Condition>{Condition::petrified, "petrified"},
        EnumEntry<Condition>{Condition::poisoned, "poisoned"},
        EnumEntry<Condition>{Condition::prone, "prone"},
        EnumEntry<Condition>{Condition::restrained, "restrained"},
        EnumEntry<Condition>{Condition::stunned, "stunned"},
        EnumEntry<Condition>{Condition::unconscious, "unconscious"},
    };
};

} // namespace talemoot
