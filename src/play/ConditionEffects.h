#pragma once

#include "play/CreatureEffects.h"
#include "rules/Condition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class Entity;

// Puts its bearer under conditions while it lasts. The conditions are not part of its text: the
// class's constructor without arguments sets them, so a rebuilt effect removes the same ones.
class ConditionEffect : public NamedEffect {
public:
    ConditionEffect()
        : NamedEffect("ConditionEffect", "") {}
    // Named after the condition, with its rules as the description.
    ConditionEffect(Condition condition, int32_t duration)
        : ConditionEffect("ConditionEffect", condition, duration) {}

    // Adds the conditions.
    void OnEffectStart(std::vector<ChangeData>& changes) override;
    // The default end, then takes the conditions away.
    void OnEffectEnd(std::vector<ChangeData>& changes) override;

    // Its saves are against the first.
    std::vector<Condition> conditions;

protected:
    ConditionEffect(std::string className, std::vector<Condition> held, std::string shownName = {})
        : NamedEffect(std::move(className), std::move(shownName))
        , conditions{std::move(held)} {}
    ConditionEffect(std::string className, Condition condition, int32_t duration);
    // The bearer as a creature; any other bearer is reported.
    Character* Creature() const;
};
TALEMOOT_REGISTER_EFFECT(ConditionEffect);

class Blinded final : public ConditionEffect {
public:
    Blinded()
        : ConditionEffect("Blinded", {Condition::blinded}) {}
    explicit Blinded(int32_t duration)
        : ConditionEffect("Blinded", Condition::blinded, duration) {}
};
TALEMOOT_REGISTER_EFFECT(Blinded);

class Deaf final : public ConditionEffect {
public:
    Deaf()
        : ConditionEffect("Deaf", {Condition::deafened}) {}
    explicit Deaf(int32_t duration)
        : ConditionEffect("Deaf", Condition::deafened, duration) {}
};
TALEMOOT_REGISTER_EFFECT(Deaf);

// Paralysed; the spell that makes it sets the save rolled at the end of each of its turns.
class HoldPersonEffect final : public ConditionEffect {
public:
    HoldPersonEffect()
        : ConditionEffect("HoldPersonEffect", {Condition::paralyzed}) {
        saveAtEndOfTurn = true;
    }
    explicit HoldPersonEffect(int32_t duration);
};
TALEMOOT_REGISTER_EFFECT(HoldPersonEffect);

// Charmed and incapacitated, and it cannot move; any damage ends it.
class HypnoticPatternEffect final : public ConditionEffect {
public:
    HypnoticPatternEffect();
    // For a minute.
    static std::unique_ptr<HypnoticPatternEffect> Get();

    void OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) override;
};
TALEMOOT_REGISTER_EFFECT(HypnoticPatternEffect);

// Incapacitated and prone, unable to stand up; a Wisdom save at each of its turn ends and each
// time it takes damage ends it. Prone stays when it ends.
class FitsOfLaughter final : public ConditionEffect {
public:
    FitsOfLaughter();
    static std::unique_ptr<FitsOfLaughter> Get(int32_t dc, int32_t duration);

    void OnEffectStart(std::vector<ChangeData>& changes) override;
    void OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) override;
};
TALEMOOT_REGISTER_EFFECT(FitsOfLaughter);

// Held by a web: restrained until a Strength check against the DC, made as its action, frees it,
// or until it is moved.
class StuckInWeb final : public ConditionEffect {
public:
    StuckInWeb()
        : ConditionEffect("StuckInWeb", {Condition::restrained}) {}
    explicit StuckInWeb(int32_t dc);

    std::string SaveActionName() const override { return "Break Free From Web"; }
    std::string EndMessage() const override { return "is no longer stuck in web."; }
    void OnMove(engine::Vector2Int newPosition, const std::string& newMapId,
                std::vector<ChangeData>& changes) override;
    // Adds it to the creature, held by a "Sticking - " effect on the web of that id, so that
    // the web's removal frees the creature and the web's hold ends with it.
    void AddHeldBy(Character& creature, const std::string& webId, std::vector<ChangeData>& changes);
};
TALEMOOT_REGISTER_EFFECT(StuckInWeb);

// Charmed by one creature, kept under "charmer".
class Charmed : public ConditionEffect {
public:
    Charmed()
        : Charmed("Charmed") {}
    Charmed(const Character& charmer, int32_t duration)
        : Charmed("Charmed", charmer, duration) {}

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    std::string EndMessage() const override;
    // The charmer while it exists as a creature, else null.
    Character* Charmer() const;

    std::string charmerId;

protected:
    explicit Charmed(std::string className);
    Charmed(std::string className, const Character& charmer, int32_t duration);
};
TALEMOOT_REGISTER_EFFECT(Charmed);

// Charmed until the charmer or its side does the bearer harm.
class CharmPersonEffect final : public Charmed {
public:
    CharmPersonEffect()
        : Charmed("CharmPersonEffect") {}
    CharmPersonEffect(const Character& charmer, int32_t duration);

    void OnTargetted(ActiveAbility& action, std::vector<ChangeData>& changes) override;
};
TALEMOOT_REGISTER_EFFECT(CharmPersonEffect);

// Magical sleep: unconscious and prone until damage or a neighbour wakes it.
class Asleep final : public NamedEffect {
public:
    Asleep();

    void OnEffectStart(std::vector<ChangeData>& changes) override;
    void OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) override;
    // Wakes a bearer that still has hit points; prone stays. It has no other end message.
    void OnEffectEnd(std::vector<ChangeData>& changes) override;
};
TALEMOOT_REGISTER_EFFECT(Asleep);

// Invisible until it attacks or casts a spell, unless greater; "greater" is kept in its text.
class Invisible final : public NamedEffect {
public:
    Invisible();
    explicit Invisible(bool greaterInvisibility)
        : Invisible() {
        greater = greaterInvisibility;
    }

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    void OnEffectStart(std::vector<ChangeData>& changes) override;
    void OnAction(const ActiveAbility& ability, std::vector<ChangeData>& changes) override;
    // Visible again; it has no other end message.
    void OnEffectEnd(std::vector<ChangeData>& changes) override;

    bool greater = false;
};
TALEMOOT_REGISTER_EFFECT(Invisible);

// Fear of one entity, kept under "afraid_of". It does not itself give the frightened condition.
class Frightened : public NamedEffect {
public:
    Frightened()
        : NamedEffect("Frightened", "") {}
    Frightened(const Entity& source, int32_t duration);

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    std::string EndMessage() const override;
    // The source of the fear, or null once it is gone.
    Entity* AfraidOf() const;

    std::string afraidOfId;

protected:
    // A fear of a class of its own.
    explicit Frightened(std::string className)
        : NamedEffect(std::move(className), "") {}
};
TALEMOOT_REGISTER_EFFECT(Frightened);

} // namespace talemoot
