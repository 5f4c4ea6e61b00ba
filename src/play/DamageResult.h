#pragma once

#include "rules/Damage.h"
#include "rules/SavingThrow.h"
#include "rules/TrueDamage.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Entity;

// What one blow does to its target. It works out its impact as it is made, from the target's
// pending values, and lowers those values only as it appends its records, so that later
// outcomes of the same use read them. Nothing is sent here.
class DamageResult {
public:
    DamageResult() = default;
    // No damage stands for a miss.
    DamageResult(Entity& target, std::optional<Damage> rawDamage, std::string attackName);
    virtual ~DamageResult() = default;

    // Hit points lost, death-save failures, a kill or a knock-out.
    virtual void CalculateImpact();
    // The chat record that tells of it.
    virtual ChangeData MessageChange();
    virtual std::string RollString();
    // The message, then the target's records: hit points, conditions, death, its hit animation.
    virtual void AddChanges(std::vector<ChangeData>& changes);

    // " killing them", " knocking them unconscious" ...; empty when nothing of the sort happened.
    std::string ImpactString() const;

    Entity* target = nullptr;
    std::optional<Damage> rawDamage;
    TrueDamage trueDamage;
    std::string attackName;
    int32_t totalDamage = 0;
    int32_t deathSaveFails = 0;
    bool killed = false;
    bool koed = false;
    bool alreadyDead = false;
    bool critical = false;

protected:
    // Whom the target's effects hear the damage came from; only an attack roll's outcome knows.
    virtual Entity* DamageSource() const { return nullptr; }
    // Keeps the inputs, for the constructors that work out the impact themselves.
    void Take(Entity& hurt, std::optional<Damage> damage, std::string name);
    // The true damage's text form; the message tells it.
    std::string DamageText() const { return trueDamage.ToString(); }
};

// Damage from a known source, told by the one who dealt it.
class AttackerDamageResult : public DamageResult {
public:
    AttackerDamageResult(Entity& target, Entity& attacker, std::optional<Damage> rawDamage,
                         std::string attackName);

    ChangeData MessageChange() override;

    Entity* attacker = nullptr;

protected:
    // Made by the derived outcomes, which work out the impact themselves.
    AttackerDamageResult() = default;
};

// Damage after a saving throw: the caller has already chosen the saved or the full damage.
class SavedDamageResult : public AttackerDamageResult {
public:
    SavedDamageResult(Entity& target, Entity& attacker, std::optional<Damage> rawDamage,
                      std::string attackName, SavingThrow savingThrow);

    ChangeData MessageChange() override;
    std::string RollString() override;

    SavingThrow savingThrow;
};

} // namespace talemoot
