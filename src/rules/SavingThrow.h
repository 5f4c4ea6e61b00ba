#pragma once

#include "rules/AbilityType.h"
#include "rules/D20Roll.h"

#include <cstdint>
#include <memory>
#include <string>

namespace talemoot {

// The result of a creature's saving throw, as its save roll makes it.
struct SavingThrow {
    // Made by autoSuccess, failed by autoFail, else made when the value reaches dc.
    bool Success() const;
    // The roll had disadvantage and its value is below dc: a feature that rerolls a failed save
    // refuses then.
    bool MultipleRollsFailed() const;
    // "Dex save failed automatically", "Wis save made 1d20+3: 14+3 = 17 needed 13".
    std::string ToString() const;

    std::shared_ptr<D20Roll> roll;
    int32_t dc = 0;
    AbilityType abilityType = AbilityType::Strength;
    bool autoFail = false;
    bool autoSuccess = false;
};

} // namespace talemoot
