/*
 * Carries a spell from the user's choice to the changes that are sent out. Plan settles the ritual
 * question, then the slot level, and only then calls ChooseTargets; TargetSelected builds the
 * changes and sends them. Dialogs answer later, so what was decided waits in ritual, castLevel and
 * levelsAvailable, and each answer checks CasterPresent before it goes on. Changes and
 * CharacterChange work out the cost from the same fields, so these must be settled before the
 * targets are.
 */
#include "spells/SpellAbility.h"

#include "board/ModelManager.h"
#include "play/CreatureEffects.h"
#include "play/Effect.h"
#include "play/SpellEffects.h"
#include "play/TurnManager.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "spells/PreparedSpellcasting.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "sync/ScreenPort.h"
#include "sync/StringMap.h"
#include "util/IntExtensions.h"
#include "util/ListAndArrayExtensions.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"
#include "util/Units.h"

#include <algorithm>
#include <limits>

namespace talemoot {
namespace {

constexpr std::string_view signatureSpellsKey = "Signature Spells";
constexpr std::string_view signatureSpellsUsedKey = "signature_spells_used";

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

} // namespace

// The position is the meaning: RitualPromptCallback takes 0 as the ritual, 1 as the slot and drops
// anything else, so reordering the texts changes what each answer does.
const std::vector<std::string> SpellAbility::ritualPromptButtons{"Yes, cast as ritual",
                                                                 "No, use a spell slot", "Cancel"};

// Bases are initialised before members, so feature is still whole when its character and class
// level are read; the move into spellcastingAbility comes after.
SpellAbility::SpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : ActiveAbility(feature ? feature->character : nullptr, feature ? feature->classLevel : nullptr)
    , spell{&castSpell}
    , spellcastingAbility{std::move(feature)}
    , castLevel{castSpell.level} {}

std::string SpellAbility::Name() const {
    return spell->name;
}

std::optional<std::string> SpellAbility::ShortDescription() const {
    return spell->shortDescription;
}

std::string SpellAbility::TypeString() const {
    const std::string school = EnumName(spell->school);
    return spell->Cantrip() ? "Cantrip " + school : IntExtensions::Ordinal(spell->level) + " " + school;
}

std::optional<std::string> SpellAbility::LongDescription() const {
    return spell->longDescription;
}

// A 9th-level spell yields 11 and a cantrip 20; the smaller number is listed first.
int32_t SpellAbility::SortOrder() const {
    return 20 - spell->level;
}

int32_t SpellAbility::ActionTime() const {
    return spell->castingTime;
}

const TargetOptions& SpellAbility::TargetingOptions() const {
    return spell->targetingOptions;
}

// Only a filter that asks for willing targets settles it here; with no filter, or one without that
// flag, the base class decides.
bool SpellAbility::Harmful() const {
    const auto& filter = TargetingOptions().entityFilter;
    return filter && filter->willing ? false : ActiveAbility::Harmful();
}

// A 1st-level spell cast with a 3rd-level slot ends in "at level 3". The ritual words sit in the
// other branch because ContinueAfterRitual puts a ritual back to the spell's own level.
std::string SpellAbility::BaseMessage() const {
    std::string message = "cast <i>" + LiteralMarkup(spell->name) + "</i>";
    if (castLevel != spell->level) {
        message += " at level " + NumberText::Format(castLevel);
    } else if (ritual) {
        message += " as a ritual";
    }
    return message;
}

bool SpellAbility::Mastered() const {
    if (classLevel == nullptr) {
        return false;
    }
    const auto& variables = classLevel->variables;
    return variables.Get("spell_mastered1") == spell->name || variables.Get("spell_mastered2") == spell->name;
}

bool SpellAbility::Signature() const {
    return classLevel != nullptr &&
           Holds(Spellcasting::ListNames(classLevel->variables, signatureSpellsKey), spell->name);
}

// Signature is tested first, so classLevel is not null when the used list is read.
bool SpellAbility::SignatureAvailable() const {
    return Signature() &&
           !Holds(Spellcasting::ListNames(classLevel->variables, signatureSpellsUsedKey), spell->name);
}

bool SpellAbility::CanCastAsRitual() const {
    return !TurnManager::InInitiative() && spell->ritual && spellcastingAbility &&
           spellcastingAbility->RitualCasting();
}

// The first reason found is the one returned. The caster test has to lead, because the later ones
// use character and spellcastingAbility without checking them.
std::optional<std::string> SpellAbility::ReasonCantUse() const {
    // Made without a feature, it has no caster to cast it.
    if (character == nullptr || !spellcastingAbility) {
        return "No caster";
    }
    if (auto reason = ActiveAbilityReasonCantUse()) {
        return reason;
    }
    if (const auto* player = dynamic_cast<const PlayerCharacter*>(character);
        player && player->NonProficentArmor()) {
        return "Wearing armor youy are not proficient in";
    }
    // In initiative CanCastAsRitual is false, so without this test a ritual-only spell could pass
    // the next one on the strength of a free slot.
    if (ritualOnly && TurnManager::InInitiative()) {
        return "Can't use ritual mid-combat";
    }
    // A ritual spends no slot, so it needs none.
    if (!CanCastAsRitual() && !Mastered() && !SignatureAvailable() &&
        !spellcastingAbility->HasSpellSlotOrHigher(spell->level)) {
        return "No spell slot lv " + NumberText::Format(spell->level) + " or higher";
    }
    // Cantrips pass, so one can still follow a levelled spell in the same turn. The effect looked
    // for is the one Changes adds.
    if (!spell->Cantrip() && character->HasEffect<NonCantripSpellCastThisTurnEffect>()) {
        return "You've already cast a non-cantrip spell this turn";
    }
    if (character->HasEffect<RageEffect>()) {
        return "Raging";
    }
    return std::nullopt;
}

// Locking gives an owning pointer, so the ability must already be held by a shared_ptr when a
// dialog opens; otherwise this is null and the callback keeps nothing alive.
std::shared_ptr<SpellAbility> SpellAbility::Self() {
    return std::dynamic_pointer_cast<SpellAbility>(weak_from_this().lock());
}

// Only the description is cleaned; SpellContent already turns away names that hold either
// character.
std::unique_ptr<Effect> SpellAbility::MarkerEffect(std::string_view description) const {
    auto marker = std::make_unique<Effect>();
    marker->name = spell->name;
    marker->description = description;
    std::ranges::replace(marker->description, ':', ' ');
    std::ranges::replace(marker->description, ';', ' ');
    return marker;
}

// The user is told here, so a caller that gets no value just stops. A returned list holds at least
// one target.
std::optional<std::vector<Entity*>> SpellAbility::RequiredTargets(const TargetSelection* selection) {
    if (selection == nullptr || selection->entities.empty()) {
        ScreenPort::Prompt("No target was selected.");
        return std::nullopt;
    }
    return selection->entities;
}

std::string SpellAbility::TargetNames(const std::vector<Entity*>& targets) {
    std::vector<std::string> names;
    for (const Entity* target : targets) {
        names.push_back(LiteralMarkup(target->Name()));
    }
    return ListAndArrayExtensions::ToSentence(names);
}

// Compares the pointer without following it, so the answer holds even when the creature is gone.
// The id is filled in by Plan; until then it is empty and the caster counts as absent.
bool SpellAbility::CasterPresent() const {
    return !casterId.empty() && ModelManager::instance != nullptr &&
           ModelManager::instance->GetEntity(casterId) == character;
}

bool SpellAbility::HasCastLevel(int32_t level) const {
    return std::ranges::find(levelsAvailable, level) != levelsAvailable.end();
}

void SpellAbility::Plan() {
    if (character == nullptr || !spellcastingAbility) {
        return;
    }
    // Recorded before any dialog can open, since the answers are checked against it. When
    // CheckRitual returns true, the question is open and RitualPromptCallback carries the cast on.
    casterId = character->id;
    if (!CheckRitual()) {
        ContinueAfterRitual();
    }
}

bool SpellAbility::CheckRitual() {
    // Both choices start afresh, so nothing of an earlier, perhaps cancelled, cast carries over.
    ritual = false;
    castLevel = spell->level;
    if (!CanCastAsRitual()) {
        return false;
    }
    const auto* prepared = dynamic_cast<const PreparedSpellcasting*>(spellcastingAbility.get());
    if (prepared != nullptr && Holds(prepared->PreparedSpells(), spell->name)) {
        RitualPrompt();
        return true;
    }
    // Known spells, domain and signature spells and ritual-only ones are rituals unasked.
    ritual = true;
    return false;
}

void SpellAbility::RitualPrompt() {
    const std::string message = "<b>Do you want to cast <i>" + LiteralMarkup(spell->name) +
                                "</i> as a Ritual?</b>\nIt will not consume a spellslot, but will take 10 "
                                "minutes longer (base cast time is " +
                                Units::FormatDuration(spell->castingTime) + ") to cast.";
    ScreenPort::Get().ShowChoice(
        message, ritualPromptButtons, [this, self = Self()](int32_t choice) { RitualPromptCallback(choice); },
        DialogOptions{.useVerticalButtons = true, .allowBackgroundCancel = true});
}

void SpellAbility::RitualPromptCallback(int32_t choice, const std::string&) {
    // Cancel and a tap beside the dialog spend nothing, as no change is built before the targets
    // are chosen.
    if (!CasterPresent() || (choice != 0 && choice != 1)) {
        return;
    }
    ritual = choice == 0;
    ContinueAfterRitual();
}

void SpellAbility::ContinueAfterRitual() {
    // Neither a cantrip nor a ritual needs a slot, so both skip the level choice.
    if (spell->Cantrip() || ritual) {
        castLevel = spell->level;
        ChooseTargets();
        return;
    }
    CheckSpellLevel();
}

// Suppose a 1st-level spell finds only levels 2 and 3 available. If a higher slot adds something,
// the user picks between the two; if not, level 2 is offered for confirmation. Had level 1 been
// listed, the second kind would be cast at 1 unasked.
void SpellAbility::CheckSpellLevel() {
    levelsAvailable = spellcastingAbility->CastingLevelsAvailable(spell->level);
    // A mastered or unused signature spell needs no slot at its own level, so that level is
    // offered even when its slots are gone. It goes to the front, where the lowest level belongs.
    if ((Mastered() || SignatureAvailable()) && !HasCastLevel(spell->level)) {
        levelsAvailable.insert(levelsAvailable.begin(), spell->level);
    }
    if (levelsAvailable.empty()) {
        // A prepared ritual answered with a slot when none is left.
        ScreenPort::Prompt("No spell slot lv " + NumberText::Format(spell->level) + " or higher");
        return;
    }
    if (spell->HigherLevelBenefit() && levelsAvailable.size() > 1) {
        // Button i stands for levelsAvailable[i], and Cancel takes the index just past the end,
        // which the bounds test in ChooseSpellLevelCallback rejects. With levels 1, 2 and 3,
        // answer 1 means level 2 and answer 3 means Cancel.
        std::vector<std::string> buttons;
        for (const int32_t level : levelsAvailable) {
            buttons.push_back(NumberText::Format(level));
        }
        buttons.emplace_back("Cancel");
        const std::string message = "Cast <i>" + LiteralMarkup(spell->name) + "</i> (level " +
                                    NumberText::Format(spell->level) + ") at which level?\n\n" +
                                    spell->higher_level;
        ScreenPort::Get().ShowChoice(
            message, std::move(buttons),
            [this, self = Self()](int32_t choice) { ChooseSpellLevelCallback(choice); }, DialogOptions{});
        return;
    }
    if (!HasCastLevel(spell->level)) {
        // Set before the question so that the message and the confirmed cast use the same level. A
        // refusal leaves it raised until the next CheckRitual puts it back.
        castLevel = levelsAvailable.front();
        const std::string message = "You do not have any " + IntExtensions::Ordinal(spell->level) +
                                    " level spell slots left. Do you wish to use a " +
                                    IntExtensions::Ordinal(castLevel) + " level slot?";
        ScreenPort::Get().ConfirmOrCancel(message,
                                          [this, self = Self()] {
                                              if (CasterPresent()) {
                                                  ChooseTargets();
                                              }
                                          },
                                          {});
        return;
    }
    castLevel = spell->level;
    ChooseTargets();
}

void SpellAbility::ChooseSpellLevelCallback(int32_t choice, const std::string&) {
    if (!CasterPresent() || choice < 0 || static_cast<std::size_t>(choice) >= levelsAvailable.size()) {
        return;
    }
    castLevel = levelsAvailable[static_cast<std::size_t>(choice)];
    ChooseTargets();
}

std::vector<ChangeData> SpellAbility::Changes(const std::vector<Entity*>& targets) const {
    std::vector<ChangeData> changes = ActiveAbility::Changes(targets);
    // The marker makes ReasonCantUse refuse a further levelled spell this turn. Outside initiative
    // there is no turn to limit, so none is added.
    if (!spell->Cantrip() && TurnManager::InInitiative() && spell->castingTime != reaction) {
        NonCantripSpellCastThisTurnEffect marker;
        marker.AddChanges(*character, changes);
    }
    return changes;
}

ChangeData SpellAbility::CharacterChange() const {
    ChangeData change = ActiveAbility::CharacterChange();
    if (SignatureAvailable() && castLevel == spell->level) {
        // Starts from the class level already in the change, if there is one, so that anything the
        // base class altered in it is not overwritten by the creature's current record.
        ClassLevel level = change.GetClassLevel(*classLevel->characterClass).value_or(*classLevel);
        std::vector<std::string> used = Spellcasting::ListNames(level.variables, signatureSpellsUsedKey);
        used.push_back(spell->name);
        level.variables.Set(signatureSpellsUsedKey, used);
        change.Set(level);
        return change;
    }
    // Mastery is free only at the spell's own level: a mastered 1st-level spell cast at level 3
    // goes on to spend a 3rd-level slot.
    if (ritual || (Mastered() && castLevel == spell->level) || spell->Cantrip()) {
        return change;
    }
    // The whole map is set again below, so it has to build on the variables the change may already
    // carry; the character's own serve only when there are none.
    StringMap variables = change.GetStringMap("variables").value_or(character->variables);
    Spellcasting::Slots used = spellcastingAbility->UsedSpellSlots();
    // Counts are stored from index 0, so a level 3 cast adds one to used[2]. The range test keeps
    // the index inside the array.
    if (castLevel >= 1 && castLevel <= Spellcasting::spellLevels) {
        int32_t& spent = used[static_cast<std::size_t>(castLevel - 1)];
        // The count comes from records; it stops at the largest int.
        spent = spent == std::numeric_limits<int32_t>::max() ? spent : spent + 1;
    }
    variables.Set(Spellcasting::usedSpellSlotsKey, std::vector<int32_t>(used.begin(), used.end()));
    change.Set("variables", variables);
    return change;
}

// The selection is ignored and the changes are made for no target: the plain cast only pays the
// cost, reports the spell's text and marks the caster.
void SpellAbility::TargetSelected(const TargetSelection*) {
    if (!CasterPresent()) {
        return;
    }
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>{});
    std::string message = BaseMessage() + ":\n" + spell->longDescription;
    if (castLevel != spell->level) {
        message += "\n" + spell->higher_level;
    }
    changes.push_back(MessageChange(message));
    // Concentration takes precedence: its effect already carries the duration, so a concentration
    // spell gets that one effect and not a second marker.
    if (spell->concentration) {
        Concentrating concentration(spell->name, spell->duration);
        concentration.AddChanges(*character, changes);
    } else if (spell->duration > 0) {
        const auto marker = MarkerEffect(spell->longDescription);
        marker->totalDuration = spell->duration;
        marker->durationRemaining = spell->duration;
        marker->AddChanges(*character, changes);
    }
    // Cost, report and marker leave in a single list, so all of them belong to the same use.
    SendUse(std::move(changes));
}

} // namespace talemoot
