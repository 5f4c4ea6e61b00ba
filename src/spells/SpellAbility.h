#pragma once

#include "play/Ability.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Effect;
class Spell;
class Spellcasting;

// One castable spell of one caster. A spell without a rules class of its own is cast by this
// plain kind; every rules class derives from it and replaces only TargetSelected.
class SpellAbility : public ActiveAbility {
public:
    // The answers of the ritual question, in order.
    static const std::vector<std::string> ritualPromptButtons;

    // Takes the feature's creature and class level; without a feature, neither.
    SpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::string Name() const override;
    bool HasInfo() const override { return true; }
    std::optional<std::string> ShortDescription() const override;
    // "1st evocation"; "Cantrip evocation".
    std::string TypeString() const override;
    std::optional<std::string> LongDescription() const override;
    // Higher-level spells first, cantrips last.
    int32_t SortOrder() const override;
    // Asks whether to cast as a ritual, then at which level, then aims. Each dialog's answer
    // keeps this ability (and so its feature) alive and ends the cast when the caster has left.
    void Plan() override;
    // The plain cast: the chat report and the concentration or duration marker.
    void TargetSelected(const TargetSelection* selection) override;
    // A spell aimed at willing creatures does no harm.
    bool Harmful() const override;
    std::optional<std::string> ReasonCantUse() const override;
    std::string Verb() const override { return "Cast"; }
    // In initiative a levelled spell that is not a reaction also marks the turn.
    std::vector<ChangeData> Changes(const std::vector<Entity*>& targets) const override;
    // Spends a signature use, nothing, or a slot of the cast level.
    ChangeData CharacterChange() const override;
    int32_t ActionTime() const override;
    // Shared by every caster of the spell; a rules class that changes them keeps its own copy.
    const TargetOptions& TargetingOptions() const override;
    // "cast <i>Name</i>", then the level when it differs from the spell's, else " as a ritual".
    virtual std::string BaseMessage() const;

    // Out of combat, a ritual spell of a class that casts rituals.
    bool CanCastAsRitual() const;
    // Decides whether this cast is a ritual; true when it waits for the ritual question.
    bool CheckRitual();
    void RitualPrompt();
    // -1 is a tap beside the dialog.
    void RitualPromptCallback(int32_t choice, const std::string& input = {});
    // Chooses the level to cast at, asking when there is a choice or only a higher slot.
    void CheckSpellLevel();
    // The index of a listed level; anything else is Cancel.
    void ChooseSpellLevelCallback(int32_t choice, const std::string& input = {});
    bool Mastered() const;
    bool Signature() const;
    // A signature spell not yet cast without a slot since the last rest.
    bool SignatureAvailable() const;

    // The catalogue's record, which outlives every ability made of it.
    const Spell* spell;
    // Held here so that the ability stays usable after the list that made it is gone.
    std::shared_ptr<Spellcasting> spellcastingAbility;
    // A known ritual that is not otherwise available: cast only as a ritual, out of combat.
    bool ritualOnly = false;
    // The spell's level until a cast chooses another.
    int32_t castLevel;
    // This cast spends no slot.
    bool ritual = false;
    // The levels the level choice offers.
    std::vector<int32_t> levelsAvailable;

protected:
    // The caster is still the board's entity of its id: an answer that comes after it left
    // ends the cast.
    bool CasterPresent() const;
    // Kept by each dialog's callback so that a rebuilt ability list does not free it.
    std::shared_ptr<SpellAbility> Self();
    // A marker named after the spell; effect texts may not hold ':' or ';', so they become blanks.
    std::unique_ptr<Effect> MarkerEffect(std::string_view description) const;
    // The selection's targets; none, after telling the user, when nothing was selected.
    static std::optional<std::vector<Entity*>> RequiredTargets(const TargetSelection* selection);
    // The targets' names as literal text in an English list: "Ann, Bob, and Cid".
    static std::string TargetNames(const std::vector<Entity*>& targets);

private:
    // After the ritual decision: the level choice for a levelled spell cast with a slot, then
    // the aim.
    void ContinueAfterRitual();
    bool HasCastLevel(int32_t level) const;

    // Names the caster when the ability was made; the board looks it up again by it.
    std::string casterId;
};

} // namespace talemoot
