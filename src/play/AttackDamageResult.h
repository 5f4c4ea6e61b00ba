#pragma once

#include "play/AttackResult.h"
#include "play/DamageResult.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// The damage of one attack roll: a miss carries none. A player character with Uncanny Dodge and
// its reaction free halves a hit that would hurt it, without being asked.
class AttackDamageResult : public AttackerDamageResult {
public:
    AttackDamageResult(Entity& target, Entity& attacker, std::optional<Damage> rawDamage,
                       std::string attackName, AttackResult attackResult);

    void CalculateImpact() override;
    // "missed ..." or "hit ... with <i>name</i>", the damage and whether it was critical, or that
    // the damage was negated; then the impact.
    ChangeData MessageChange() override;
    // The attack roll's text, then the damage's.
    std::string RollString() override;
    // The damage's records, passing the attacker to the target's effects, then the reaction that
    // Uncanny Dodge spent.
    void AddChanges(std::vector<ChangeData>& changes) override;

    bool Hit() const { return !miss; }
    bool Miss() const { return miss; }

    AttackResult attackResult;
    bool miss = false;
    bool useUncannyDodge = false;

protected:
    Entity* DamageSource() const override;
};

} // namespace talemoot
