/*
 * Works out how many dice a damaging spell rolls, rolls them, and puts the targets through a
 * saving throw against the result. A cast enters through the member BasicSavedDamageSpell, which
 * makes one Damage, derives the saved share from it and hands both to the static overload, where
 * the targets save and take damage in turn. The steps append to one changes vector, so the order
 * of calls is the order of the records. The overchanneled flag switches the roll to its maximum,
 * alters the chat wording, counts the use and adds the caster's backlash.
 */
#include "spells/DamagingSpellAbility.h"

#include "features/DwarfAbilities.h"
#include "features/Overchannel.h"
#include "features/RogueAbilities.h"
#include "features/WizardAbilities.h"
#include "play/DamageResult.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "util/EnumNames.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace talemoot {
namespace {

// The primary damage type tells the roll what the save is against; an empty Damage has none, so
// nothing is passed. The extra advantage and disadvantage are added before the caller asks for
// Success(). The disadvantage list is matched by address, so it must hold the very objects that
// are targeted.
SavingThrow Save(Character& target, const Damage& fullDamage, AbilityType saveType, int32_t dc,
                 std::vector<ChangeData>& changes,
                 const std::vector<const Entity*>& additionalDisadvantages) {
    const std::optional<DamageType> subject =
        fullDamage.empty() ? std::nullopt : std::optional(fullDamage.PrimaryType());
    SavingThrow save = target.RollSave(saveType, subject, dc, changes);
    if (fullDamage.HasType(DamageType::Poison) && target.HasAbility(DwarfAbilities::dwarvenResilience)) {
        save.roll->advantages.emplace_back("Dwarven Resilience");
    }
    if (std::ranges::find(additionalDisadvantages, &target) != additionalDisadvantages.end()) {
        save.roll->disadvantages.emplace_back("Disadvantage");
    }
    return save;
}

// Evasion turns a save for half into a save for nothing, and a failure into half.
bool EvasionApplies(const Character& target, const Damage& fullDamage,
                    const std::optional<Damage>& savedDamage, AbilityType saveType) {
    // The saved share has to equal half the full damage, compared by sum: 14 saved out of 28
    // qualifies, while a spell that deals nothing on a save leaves savedDamage empty and gets no
    // Evasion.
    return saveType == AbilityType::Dexterity && savedDamage &&
           savedDamage->Sum() == fullDamage.Half("saved").Sum() && target.HasAbility(RogueAbilities::evasion);
}

} // namespace

DamagingSpellAbility::DamagingSpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : SpellAbility(castSpell, std::move(feature)) {}

// The dice rise at levels 5, 11 and 17: level 4 gives 1, level 10 gives 2, level 16 gives 3.
// Testing from the top down makes the first match the highest tier reached, and level 0 still
// gives 1.
int32_t DamagingSpellAbility::CantripDice(int32_t casterLevel) {
    if (casterLevel >= 17) {
        return 4;
    }
    if (casterLevel >= 11) {
        return 3;
    }
    return casterLevel >= 5 ? 2 : 1;
}

int32_t DamagingSpellAbility::CasterLevel() const {
    // A null character fails both casts and ends at 0, so the dice can be worked out for a spell
    // without a caster.
    if (const auto* player = dynamic_cast<const PlayerCharacter*>(character)) {
        return player->TotalLevels();
    }
    // The cap is applied while the rating is still a float, because converting one too large for
    // int32_t is undefined. A rating of 0.5 gives 0, and 5.0 gives 5.
    if (const auto* monster = dynamic_cast<const Monster*>(character)) {
        // The rating comes from records; past the table's top every rating rolls the same.
        return monster->cr >= 1 ? static_cast<int32_t>(std::min(monster->cr, 100.0f)) : 0;
    }
    return 0;
}

int32_t DamagingSpellAbility::DamageDice() const {
    // A cast level of 0 takes the cantrip path. With 5 dice at level zero and 1 per level, a cast
    // at level 3 rolls 5 + 3 * 1 = 8.
    if (castLevel > 0) {
        return damageDiceAtLevelZero + castLevel * damageDicePerLevel;
    }
    return CantripDice(CasterLevel());
}

Damage DamagingSpellAbility::WithSchoolBonus(Damage damage) const {
    // The Intelligence modifier goes on once per Damage, whatever the number of dice. The null
    // test must come before HasAbility, as a spell can be asked for its damage without a caster.
    if (spell->school == Spell::School::evocation && character != nullptr &&
        character->HasAbility(WizardAbilities::empoweredEvocation)) {
        damage.AdditionalModifier(character->Modifier(AbilityType::Intelligence, false, false),
                                  "Empowered Evocation");
    }
    return damage;
}

Damage DamagingSpellAbility::FullDamage(bool crit) const {
    // Doubling the count before rolling keeps the modifier single: 8d6 + 2 becomes 16d6 + 2 on a
    // critical.
    const int32_t dice = DamageDice() * (crit ? 2 : 1);
    return WithSchoolBonus(Damage(Roll::Do(dice, damageDiceSize, damageModifier), damageType));
}

// Mirrors FullDamage in dice, modifier and bonus, so a change to one belongs in the other. Eight
// six-sided dice give 48 before modifiers.
Damage DamagingSpellAbility::MaxDamage(bool crit) const {
    const int32_t dice = DamageDice() * (crit ? 2 : 1);
    return WithSchoolBonus(Damage(Roll::Max(dice, damageDiceSize, damageModifier), damageType));
}

std::string DamagingSpellAbility::DamageString() const {
    return NumberText::Format(DamageDice()) + "d" + NumberText::Format(damageDiceSize) + " " +
           EnumName(damageType);
}

std::string DamagingSpellAbility::BaseMessage() const {
    std::string message = SpellAbility::BaseMessage();
    if (overchanneled) {
        static constexpr std::string_view cast = "cast";
        static constexpr std::string_view replacement = "overchanneled";
        // The search resumes behind the inserted word, so the loop only moves forward.
        for (std::size_t at = message.find(cast); at != std::string::npos;
             at = message.find(cast, at + replacement.size())) {
            message.replace(at, cast.size(), replacement);
        }
    }
    return message;
}

ChangeData DamagingSpellAbility::CharacterChange() const {
    ChangeData change = SpellAbility::CharacterChange();
    // The count is kept in the class level's variables, so without a class level there is nowhere
    // to store it.
    if (!overchanneled || classLevel == nullptr || classLevel->characterClass == nullptr) {
        return change;
    }
    if (const auto feature = character->GetAbility<Overchannel>()) {
        // Starts from the class level the inherited change already holds, if there is one, so that
        // what it records is carried along with the new count. The current class level serves only
        // as the fallback.
        ClassLevel level = change.GetClassLevel(*classLevel->characterClass).value_or(*classLevel);
        level.variables.Set(feature->Name(), feature->TimesUsed() + 1);
        change.Set(level);
    }
    return change;
}

void DamagingSpellAbility::ApplyOverchannelDamage(std::vector<ChangeData>& changes) const {
    if (!overchanneled) {
        return;
    }
    const auto feature = character->GetAbility<Overchannel>();
    // Read before the cast's own count is applied: the first use costs nothing.
    const int32_t timesUsed = feature ? feature->TimesUsed() : 0;
    // A level 3 cast costs nothing the first time, 3 * 2 = 6d12 the second and 9d12 the third. A
    // cast level of 0 gives no dice and leaves at the check below.
    const int32_t dice = castLevel * (timesUsed + 1);
    if (timesUsed < 1 || dice < 1) {
        return;
    }
    Damage backlash(dice, 12, DamageType::Necrotic);
    backlash.ignoreResistanceImmunity = true;
    DamageResult(*character, std::move(backlash), Name()).AddChanges(changes);
}

void DamagingSpellAbility::BasicSavedDamageSpell(AbilityType saveType, Character& target,
                                                 std::vector<ChangeData>& changes) const {
    BasicSavedDamageSpell(saveType, std::vector<Character*>{&target}, changes);
}

// Call this only with a caster present, as character and spellcastingAbility are used directly.
void DamagingSpellAbility::BasicSavedDamageSpell(AbilityType saveType, const std::vector<Character*>& targets,
                                                 std::vector<ChangeData>& changes) const {
    changes.push_back(MessageChange(BaseMessage() + "."));
    const Damage fullDamage = overchanneled ? MaxDamage(false) : FullDamage(false);
    std::optional<Damage> savedDamage;
    // A cantrip leaves savedDamage empty, so a successful save means no damage, unless the caster
    // has Potent Cantrip.
    if (!spell->Cantrip() || character->HasAbility(WizardAbilities::potentCantrip)) {
        savedDamage = fullDamage.Half("saved");
    }
    // Every target is asked before the first save is rolled, so the answers don't depend on how
    // earlier targets fare.
    std::vector<const Entity*> disadvantaged;
    for (const Character* target : targets) {
        if (AdditionalDisadvantage(*target)) {
            disadvantaged.push_back(target);
        }
    }
    BasicSavedDamageSpell(fullDamage, savedDamage, saveType, spellcastingAbility->SpellSaveDC(), targets,
                          *character, Name(), changes, disadvantaged,
                          [this](Character& target, std::vector<ChangeData>& records) {
                              AdditionalOnFailEffect(target, records);
                          });
    ApplyOverchannelDamage(changes);
}

void DamagingSpellAbility::BasicSavedDamageSpell(
    const Damage& fullDamage, const std::optional<Damage>& savedDamage, AbilityType saveType, int32_t dc,
    const std::vector<Character*>& targets, Entity& attacker, const std::string& attackName,
    std::vector<ChangeData>& changes, const std::vector<const Entity*>& additionalDisadvantages,
    const OnFail& additionalOnFailEffect) {
    for (Character* target : targets) {
        const SavingThrow save = Save(*target, fullDamage, saveType, dc, changes, additionalDisadvantages);
        const bool saved = save.Success();
        std::optional<Damage> damage = saved ? savedDamage : std::optional(fullDamage);
        // Evasion shifts both outcomes down one step. With 28 full and 14 saved, a success takes
        // nothing and leaves the loop body before any damage is recorded, while a failure takes
        // 14.
        if (EvasionApplies(*target, fullDamage, savedDamage, saveType)) {
            if (saved) {
                changes.push_back(
                    target->MessageChange("used <i>Evasion</i> to completely avoid the effects of <i>" +
                                              LiteralMarkup(attackName) + "</i>",
                                          save.ToString()));
                continue;
            }
            changes.push_back(target->MessageChange("used <i>Evasion</i> to take half damage from <i>" +
                                                    LiteralMarkup(attackName) + "</i>."));
            damage = fullDamage.Half("evasion");
        }
        SavedDamageResult(*target, attacker, std::move(damage), attackName, save).AddChanges(changes);
        // A target that failed but halved the damage by Evasion still suffers the extra effect.
        // The callback is tested because calling an empty std::function throws.
        if (!saved && additionalOnFailEffect) {
            additionalOnFailEffect(*target, changes);
        }
    }
}

} // namespace talemoot
