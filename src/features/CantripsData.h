#pragma once

#include "features/SpellChoiceData.h"

#include <cstdint>

namespace talemoot {

// A grant of new cantrips, each picked once; not listed among the abilities. Every class-table
// entry has a record of its own, and all share one name, so a class level keeps one cantrip list
// whatever grant added to it. The stored list is the result: nothing to apply.
class CantripsData final : public SpellChoiceData {
public:
    explicit CantripsData(int32_t count)
        : SpellChoiceData("Cantrips", {}, count, false, false) {}

    // The class's cantrips but those picked at any cantrip grant of the character, whatever the
    // class; all of them before the character exists.
    Choices AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const override;
};

} // namespace talemoot
