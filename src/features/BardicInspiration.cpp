/*
 * Grants, holds and spends bardic inspiration dice. BardicInspiration puts a
 * BardicInspirationEffect on another creature; while it lasts, the effect offers its bearer a
 * UseBardicInspiration ability, which rolls the die and removes the effect. Peerless Skill instead
 * rolls a die at once for the bard. These three actions each gather their changes in one list and
 * hand it over in a single SendUse, while Superior Inspiration only appends to its caller's list.
 */
#include "features/BardicInspiration.h"

#include "features/BardAbilities.h"
#include "features/FeatureCounter.h"
#include "play/EffectManager.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/Roll.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"
#include "util/Units.h"

namespace talemoot {
namespace {

// The range of 12 stands for the 60 feet of the rules text, five feet a step. Short and full range
// are equal, so no longer band lies beyond.
TargetOptions Aim() {
    TargetOptions aim{.shortRange = 12, .range = 12, .numTargets = 1};
    aim.entityFilter = TargetOptions::EntityFilter{.creature = true, .notSelf = true};
    return aim;
}

} // namespace

BardicInspiration::Data::Data(std::string rulesText)
    : FeatureRecord("Bardic Inspiration", std::move(rulesText), ActiveAbility::bonusAction, Aim(), false) {}

void BardicInspiration::Data::ShortRest(Character& character, StringMap* classVariables, StringMap&,
                                        std::vector<ChangeData>&) const {
    // Without Font of Inspiration the count stays as it is, so spent uses carry over the short
    // rest.
    if (character.HasAbility(BardAbilities::fontOfInspiration)) {
        FeatureCounter::Clear(classVariables, counterKey);
    }
}

void BardicInspiration::Data::LongRest(Character&, StringMap* classVariables, StringMap&,
                                       std::vector<ChangeData>&) const {
    FeatureCounter::Clear(classVariables, counterKey);
}

void BardicInspiration::TargetSelected(const TargetSelection* selection) {
    // A null selection and an empty one both end as no target. Only the first entity counts.
    Entity* target = selection && !selection->entities.empty() ? selection->entities.front() : nullptr;
    if (!target) {
        ScreenPort::Get().Flash("Invalid target.");
        return;
    }
    // Checked before any change is built, so a refusal costs no use.
    if (target->HasEffect<BardicInspirationEffect>()) {
        ScreenPort::Get().Flash(target->Name() + " already has bardic inspiration.");
        return;
    }
    std::vector<ChangeData> changes = Changes(*target);
    const int32_t size = DiceSize();
    BardicInspirationEffect die = BardicInspirationEffect::Get(size);
    die.AddChanges(*target, changes);
    changes.push_back(MessageChange("uses <i>Bardic Inspiration</i> to inspire " +
                                        LiteralMarkup(target->Name()) + " through stirring words or music.",
                                    "d" + std::to_string(size)));
    SendUse(std::move(changes));
}

void PeerlessSkill::TargetSelected(const TargetSelection*) {
    std::vector<ChangeData> changes = Changes(*character);
    // The bard's die is rolled at once, with no effect to hold it: at level 15 this is one d12
    // plus 0.
    const auto roll = Roll::Do(1, DiceSize(), 0);
    changes.push_back(MessageChange("uses <i>Peerless Skill</i> to add " + std::to_string(roll->Value()) +
                                        " to an ability check.",
                                    roll->ToString()));
    SendUse(std::move(changes));
}

BardicInspirationEffect::BardicInspirationEffect()
    : NamedEffect("BardicInspirationEffect", "Bardic Inspiration", "", true) {
    // The base gets an empty description because diceSize is not yet set while the base is built.
    // Here it is 6, so the text reads d6.
    Describe();
}

BardicInspirationEffect BardicInspirationEffect::Get(int32_t diceSize) {
    BardicInspirationEffect die;
    die.diceSize = diceSize;
    die.totalDuration = Units::Minutes(10);
    die.durationRemaining = die.totalDuration;
    die.Describe();
    return die;
}

// The text repeats diceSize, so whatever changes the size has to call this afterwards, as Get does
// to replace the constructor's d6.
void BardicInspirationEffect::Describe() {
    description =
        "You can roll a d" + std::to_string(diceSize) +
        " and add the number rolled to one ability check, attack roll, or saving throw you make. You "
        "can wait until after rolling the d20 before deciding to use the Bardic Inspiration die, but "
        "must decide before the GM says whether the roll succeeds or fails. Once the Bardic "
        "Inspiration die is rolled, it is lost. A creature can have only one Bardic Inspiration die "
        "at a time.";
}

void BardicInspirationEffect::Update(const StringMap& map) {
    NamedEffect::Update(map);
    if (!map.Contains("dice_size")) {
        return;
    }
    const std::optional<int32_t> size = map.GetInt("dice_size");
    // Text that is no number is rejected, as are 0 and 101, while 1 and 100 pass.
    if (!size || *size < 1 || *size > maxDiceSize) {
        ErrorLogger::Log("Bardic inspiration die size out of range: " + map.Get("dice_size").value_or(""));
        return;
    }
    diceSize = *size;
    Describe();
}

StringMap BardicInspirationEffect::Save() const {
    StringMap map = NamedEffect::Save();
    map.Set("dice_size", diceSize);
    return map;
}

std::vector<std::shared_ptr<Ability>> BardicInspirationEffect::AdditionalAbilities() const {
    // The cast gives null for a missing entity or one that is not a Character, and such a holder
    // gets no ability from the die.
    auto* bearer = dynamic_cast<Character*>(entity);
    if (!bearer) {
        return {};
    }
    return {std::make_shared<UseBardicInspiration>(*bearer, *this)};
}

UseBardicInspiration::UseBardicInspiration(Character& bearer, const BardicInspirationEffect& held)
    : ActiveAbility(&bearer)
    , effectId{held.id} {}

// Looks the die up afresh by id at each call. It must still exist, be of this kind, sit on this
// character and not be marked removed; otherwise the result is null.
BardicInspirationEffect* UseBardicInspiration::Held() const {
    Effect* found = EffectManager::instance ? EffectManager::instance->Find(effectId) : nullptr;
    auto* held = dynamic_cast<BardicInspirationEffect*>(found);
    return held && held->entity == character && !held->Removed() ? held : nullptr;
}

std::optional<std::string> UseBardicInspiration::LongDescription() const {
    const BardicInspirationEffect* held = Held();
    return held ? held->description : std::string();
}

void UseBardicInspiration::TargetSelected(const TargetSelection*) {
    BardicInspirationEffect* held = Held();
    if (!held) {
        ScreenPort::Get().Flash("No bardic inspiration to use.");
        return;
    }
    std::vector<ChangeData> changes = Changes(*character);
    const auto roll = Roll::Do(1, held->diceSize, 0);
    changes.push_back(character->MessageChange("uses <b>Bardic Inspiration</b> and adds a d" +
                                                   std::to_string(held->diceSize) +
                                                   " to an ability check, attack roll, or saving throw.",
                                               roll->ToString()));
    // Spent, not expired: no end message.
    held->RemoveChanges(changes, true);
    SendUse(std::move(changes));
}

bool SuperiorInspiration::Use(std::vector<ChangeData>& changes) const {
    const auto inspiration = character->GetAbility<BardicInspiration>();
    if (!inspiration) {
        ErrorLogger::Log(character->Name() + " has superiorInspiration but not bardic inspiration!?", true);
        return false;
    }
    const int32_t used = inspiration->TimesUsed();
    const int32_t uses = inspiration->NumUses();
    // Stops unless all uses are spent. The class level is checked too, because the write below
    // dereferences it.
    if (used < uses || !inspiration->classLevel) {
        return false;
    }
    ChangeData change = character->ModifyChange();
    // The last argument is a difference that leaves one use free: with 3 uses, 3 spent gives -1
    // and a count of 2. If Charisma has dropped since, 5 spent gives -3 and again 2.
    FeatureCounter::Write(change, *inspiration->classLevel, BardicInspirationAbility::counterKey,
                          uses - 1 - used);
    changes.push_back(std::move(change));
    changes.push_back(
        MessageChange("used <i>Superior Inspiration</i> to recover one use of bardic inspiration."));
    return true;
}

} // namespace talemoot
