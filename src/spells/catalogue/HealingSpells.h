#pragma once

#include "spells/HealingSpellAbility.h"

#include <cstdint>
#include <memory>

namespace talemoot {

// The healing spells differ only in their dice: one die of that size a cast level, less the
// levels that give none.
template <int32_t DiceSize, int32_t DiceAtLevelZero> class DiceHealingSpell : public HealingSpellAbility {
public:
    DiceHealingSpell(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
        : HealingSpellAbility(castSpell, std::move(feature)) {
        diceSize = DiceSize;
        diceAtLevelZero = DiceAtLevelZero;
    }
};

class CureWounds final : public DiceHealingSpell<8, 0> {
public:
    using DiceHealingSpell::DiceHealingSpell;
};

class HealingWord final : public DiceHealingSpell<4, 0> {
public:
    using DiceHealingSpell::DiceHealingSpell;
};

class MassCureWounds final : public DiceHealingSpell<8, -2> {
public:
    using DiceHealingSpell::DiceHealingSpell;
};

class MassHealingWord final : public DiceHealingSpell<4, -2> {
public:
    using DiceHealingSpell::DiceHealingSpell;
};

class PrayerOfHealing final : public DiceHealingSpell<8, 0> {
public:
    using DiceHealingSpell::DiceHealingSpell;
};

} // namespace talemoot
