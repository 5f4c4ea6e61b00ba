#pragma once

#include "play/Targeting.h"
#include "spells/EffectSpellAbility.h"
#include "spells/GenericEffectSpellAbility.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// The spells that put a lasting effect or condition on their targets. Each sets its numbers in
// its constructor and says which effect it gives; the effect cast does the rest.

// Helps the targets: no confirmation when allies are among them, and a charm it lands on holds.
template <typename Base> class FriendlySpell : public Base {
public:
    using Base::Base;
    bool Harmful() const override { return false; }
};

// An effect spell whose number of targets follows the cast level. The count is written into a
// copy kept by this ability, so that the catalogue's record, which every caster shares, keeps
// its own count.
class CountedEffectSpell : public EffectSpellAbility {
public:
    using EffectSpellAbility::EffectSpellAbility;
    const TargetOptions& TargetingOptions() const override;

protected:
    virtual int32_t TargetCount() const = 0;

private:
    mutable TargetOptions counted;
};

// Counted as friendly although its targets save against it.
class Bane final : public FriendlySpell<CountedEffectSpell> {
public:
    Bane(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);
    std::unique_ptr<Effect> GetEffect() const override;

protected:
    int32_t TargetCount() const override { return castLevel + 2; }
};

class Bless final : public FriendlySpell<CountedEffectSpell> {
public:
    using FriendlySpell::FriendlySpell;
    std::unique_ptr<Effect> GetEffect() const override;

protected:
    int32_t TargetCount() const override { return castLevel + 2; }
};

class BlindnessDeafness final : public CountedEffectSpell {
public:
    BlindnessDeafness(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);
    // Asks blindness or deafness first, then casts as any spell does.
    void Plan() override;
    // The chosen condition, which the target may shake off at the end of each of its turns.
    std::unique_ptr<Effect> GetEffect() const override;

    // The choice of the cast under way.
    bool blindness = true;

protected:
    int32_t TargetCount() const override { return castLevel - 1; }

private:
    void ChoiceCallback(int32_t choice);

    // The caster when the choice was asked; an answer after it left casts nothing.
    std::string askedFor;
};

class CharmPerson final : public CountedEffectSpell {
public:
    CharmPerson(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);
    // Charmed by the caster.
    std::unique_ptr<Effect> GetEffect() const override;

protected:
    int32_t TargetCount() const override { return castLevel; }
};

class HoldPerson : public CountedEffectSpell {
public:
    HoldPerson(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);
    // The targets must stand close together; measured from the first.
    void TargetSelected(const TargetSelection* selection) override;
    // Paralyzed, with a save at the end of each of the target's turns.
    std::unique_ptr<Effect> GetEffect() const override;
    virtual int32_t NumTargets() const { return castLevel - 1; }

protected:
    int32_t TargetCount() const final { return NumTargets(); }
};

class HoldMonster final : public HoldPerson {
public:
    using HoldPerson::HoldPerson;
    std::unique_ptr<Effect> GetEffect() const override;
    int32_t NumTargets() const override { return castLevel - 4; }
};

class HypnoticPattern final : public EffectSpellAbility {
public:
    HypnoticPattern(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);
    std::unique_ptr<Effect> GetEffect() const override;
};

class Longstrider final : public FriendlySpell<CountedEffectSpell> {
public:
    Longstrider(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);
    std::unique_ptr<Effect> GetEffect() const override;

protected:
    int32_t TargetCount() const override { return castLevel; }
};

class Invisibility : public FriendlySpell<EffectSpellAbility> {
public:
    using FriendlySpell::FriendlySpell;
    std::optional<std::string> ShortDescription() const override;
    std::unique_ptr<Effect> GetEffect() const override;

    bool greater = false;
};

class GreaterInvisibility final : public Invisibility {
public:
    GreaterInvisibility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);
};

class Guidance final : public FriendlySpell<EffectSpellAbility> {
public:
    using FriendlySpell::FriendlySpell;
    std::unique_ptr<Effect> GetEffect() const override;
};

class Resistance final : public FriendlySpell<EffectSpellAbility> {
public:
    using FriendlySpell::FriendlySpell;
    std::unique_ptr<Effect> GetEffect() const override;
};

class ShieldOfFaith final : public FriendlySpell<EffectSpellAbility> {
public:
    using FriendlySpell::FriendlySpell;
    std::unique_ptr<Effect> GetEffect() const override;
};

class WaterWalk final : public FriendlySpell<EffectSpellAbility> {
public:
    using FriendlySpell::FriendlySpell;
    std::unique_ptr<Effect> GetEffect() const override;
};

// Text markers: each target carries a note named after the spell.
class DisguiseSelf final : public FriendlySpell<GenericEffectSpellAbility> {
public:
    using FriendlySpell::FriendlySpell;
};

class Jump final : public FriendlySpell<GenericEffectSpellAbility> {
public:
    Jump(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);
};

class SpeakWithAnimals final : public FriendlySpell<GenericEffectSpellAbility> {
public:
    using FriendlySpell::FriendlySpell;
};

class WaterBreathing final : public FriendlySpell<GenericEffectSpellAbility> {
public:
    WaterBreathing(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);
};

} // namespace talemoot
