#pragma once

#include "engine/Vector.h"
#include "spells/SpellAbility.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Character;

// A spell that rolls a pool of hit points and spends it on the weakest creatures of its area,
// lowest hit points first; a creature it cannot affect, or one the pool no longer covers, is
// passed over and the next is still tried.
class PoolSpell : public SpellAbility {
public:
    using SpellAbility::SpellAbility;

    void TargetSelected(const TargetSelection* selection) override;
    virtual int32_t NumDice() const = 0;
    virtual bool Eligible(const Character& target) const = 0;

protected:
    virtual int32_t DieSides() const = 0;
    // The effect that one affected creature gets, its duration the spell's.
    virtual std::unique_ptr<Effect> PoolEffect() const = 0;
    // What the spell plays after the caster's gesture.
    virtual void Opening(std::optional<engine::Vector2> /*point*/,
                         std::vector<ChangeData>& /*changes*/) const {}
    // The report when someone was affected; the names are literal text in an English list.
    virtual std::string Report(const std::string& names) const = 0;
};

class Sleep final : public PoolSpell {
public:
    using PoolSpell::PoolSpell;

    std::optional<std::string> ShortDescription() const override;
    int32_t NumDice() const override { return 2 * castLevel + 3; }
    // Not asleep already, no fey blood, not immune to sleep or charm, not undead.
    bool Eligible(const Character& target) const override;

protected:
    int32_t DieSides() const override { return 8; }
    std::unique_ptr<Effect> PoolEffect() const override;
    std::string Report(const std::string& names) const override;
};

class ColorSpray final : public PoolSpell {
public:
    using PoolSpell::PoolSpell;

    std::optional<std::string> ShortDescription() const override;
    int32_t NumDice() const override { return 2 * castLevel + 4; }
    // Neither blinded nor unconscious already, and able to be blinded.
    bool Eligible(const Character& target) const override;

protected:
    int32_t DieSides() const override { return 10; }
    std::unique_ptr<Effect> PoolEffect() const override;
    // The spray from the caster, turned toward the point.
    void Opening(std::optional<engine::Vector2> point, std::vector<ChangeData>& changes) const override;
    std::string Report(const std::string& names) const override;
};

} // namespace talemoot
