/*
 * Puts conditions on a creature while an effect lasts and takes them off when it ends. The start
 * hooks add conditions to the caller's list of changes, the end hooks remove them, and hooks for
 * damage, movement, targeting or actions can end an effect early. Constructors with arguments fill
 * in names, texts and durations for a new effect; those without give a rebuilt one its fixed
 * parts, after which Update reads the saved fields. A charmer or a source of fear is kept by id
 * and looked up at each use, so it may be gone by then.
 */
#include "play/ConditionEffects.h"

#include "board/ModelManager.h"
#include "play/Ability.h"
#include "play/AttackAbility.h"
#include "rules/Character.h"
#include "rules/ConditionDescriptions.h"
#include "spells/SpellAbility.h"
#include "sync/ErrorLogger.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"

namespace talemoot {
namespace {

const std::string charmedRules =
    "A charmed creature can't attack the charmer or target the charmer with harmful abilities or magical "
    "effects. The charmer has advantage on any ability check to interact socially with the creature.";

// Logs a missing bearer or one that is not a creature, then returns null, so callers test the
// result and skip their work. Casting a null entity also gives null, which is why the log text
// checks the entity again before reading its id.
Character* CreatureOf(const Effect& effect) {
    auto* creature = dynamic_cast<Character*>(effect.entity);
    if (!creature) {
        ErrorLogger::Log(effect.name + " needs a creature to bear it: " +
                         (effect.entity ? effect.entity->id : "no bearer"));
    }
    return creature;
}

// Starts the countdown full: a duration of 10 gives a total of 10 with 10 remaining.
void SetDurations(Effect& effect, int32_t duration) {
    effect.totalDuration = duration;
    effect.durationRemaining = duration;
}

} // namespace

// Both tests come before the lookup, so without a board, or with an empty id, the result is null
// and no instance is dereferenced.
Entity* NamedEffect::Registered(const std::string& entityId) {
    return ModelManager::instance && !entityId.empty() ? ModelManager::instance->GetEntity(entityId)
                                                       : nullptr;
}

// Wraps the single condition in a list, so the start and end hooks need no case of their own for
// it.
ConditionEffect::ConditionEffect(std::string className, Condition condition, int32_t duration)
    : ConditionEffect(std::move(className), {condition}) {
    SetDurations(*this, duration);
    name = EnumName(condition);
    if (!name.empty()) {
        // Shifts a lower-case ASCII letter to its capital: 'b' is 98, less 97 plus 65 is 66, 'B'.
        // This relies on the name starting with a letter from a to z.
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    description = ConditionDescriptions::For(condition);
    messageOnEnd = true;
}

Character* ConditionEffect::Creature() const {
    return CreatureOf(*this);
}

void ConditionEffect::OnEffectStart(std::vector<ChangeData>& changes) {
    if (Character* creature = Creature()) {
        creature->AddConditionsChanges(conditions, changes);
    }
}

// The default end runs first, so its changes come before the removal of the conditions. The list
// is read again here: altering it between start and end would leave a condition behind.
void ConditionEffect::OnEffectEnd(std::vector<ChangeData>& changes) {
    NamedEffect::OnEffectEnd(changes);
    if (Character* creature = Creature()) {
        creature->RemoveConditionsChanges(conditions, changes);
    }
}

HoldPersonEffect::HoldPersonEffect(int32_t duration)
    : ConditionEffect("HoldPersonEffect", Condition::paralyzed, duration) {
    // Overrides the name the base constructor took from the condition; the condition's rules stay
    // as the description.
    name = "Hold Person";
    saveAtEndOfTurn = true;
}

HypnoticPatternEffect::HypnoticPatternEffect()
    : ConditionEffect("HypnoticPatternEffect", {Condition::charmed, Condition::incapacitated},
                      "Hypnotic Pattern") {
    description = "Charmed, incapacicated, and cannot move.";
}

std::unique_ptr<HypnoticPatternEffect> HypnoticPatternEffect::Get() {
    auto effect = std::make_unique<HypnoticPatternEffect>();
    // Ten rounds of six seconds make a minute. The constructor sets no duration, so new effects
    // should come from here.
    SetDurations(*effect, 10);
    return effect;
}

void HypnoticPatternEffect::OnDamageReceived(Entity* /*attacker*/, const Damage& /*damage*/,
                                             std::vector<ChangeData>& changes) {
    RemoveChanges(changes, false);
}

FitsOfLaughter::FitsOfLaughter()
    : ConditionEffect("FitsOfLaughter", {Condition::incapacitated}, "Fits of Laughter") {
    description =
        "Incapacitated and unable to stand up. At the end of each of your turns, and each time you "
        "take damage, you can make a wisdom saving throw. You have advantage on the saving throw if "
        "it's triggered by damage. On a success, the spell ends.";
    saveAtEndOfTurn = true;
    messageOnEnd = true;
}

// Sets what varies with the casting. The end-of-turn save is switched on in the constructor
// instead, so a rebuilt effect has it too.
std::unique_ptr<FitsOfLaughter> FitsOfLaughter::Get(int32_t dc, int32_t duration) {
    auto effect = std::make_unique<FitsOfLaughter>();
    SetDurations(*effect, duration);
    effect->saveDc = dc;
    effect->saveType = AbilityType::Wisdom;
    return effect;
}

// Prone is added here and kept out of the conditions list, so the inherited end hook removes
// incapacitated and leaves the creature lying down.
void FitsOfLaughter::OnEffectStart(std::vector<ChangeData>& changes) {
    ConditionEffect::OnEffectStart(changes);
    if (Character* creature = Creature()) {
        creature->AddConditionsChanges(Condition::prone, changes);
    }
}

void FitsOfLaughter::OnDamageReceived(Entity* /*attacker*/, const Damage& /*damage*/,
                                      std::vector<ChangeData>& changes) {
    // An effect that has already been removed must not roll another save.
    if (!Removed()) {
        DoSave(changes, "damage received");
    }
}

// Delegates to the constructor without arguments, which supplies the restrained condition, then
// adds the texts and the save.
StuckInWeb::StuckInWeb(int32_t dc)
    : StuckInWeb() {
    name = "Stuck in web";
    description = "You are restrained as long as it remains in the webs or until you break free. You can use "
                  "your action to make a DC " +
                  NumberText::Format(dc) + " strength check. If it succeeds, you are no longer restrained.";
    saveAsAction = true;
    messageOnEnd = true;
    saveDc = dc;
    saveType = AbilityType::Strength;
}

// Ends on a move of whatever length or destination; neither the new square nor the map is looked
// at.
void StuckInWeb::OnMove(engine::Vector2Int /*newPosition*/, const std::string& /*newMapId*/,
                        std::vector<ChangeData>& changes) {
    RemoveChanges(changes, false);
}

// Makes two linked effects: this one on the creature, and a plain one on the web that lists this
// one's id as its child. The child goes on first, then the holder that refers to it.
void StuckInWeb::AddHeldBy(Character& creature, const std::string& webId, std::vector<ChangeData>& changes) {
    AddChanges(creature, changes);
    Effect sticking;
    sticking.name = "Sticking - " + StringMap::SafeValue(creature.Name());
    sticking.childEffectsIds = std::vector<std::string>{id};
    sticking.deleteWhenChildrenGone = true;
    sticking.AddChanges(webId, changes);
}

Charmed::Charmed(std::string className)
    : ConditionEffect(std::move(className), {Condition::charmed}) {
    description = charmedRules;
}

// Keeps the charmer's id, not a pointer, so the effect can outlive the charmer and be saved as
// text.
Charmed::Charmed(std::string className, const Character& charmer, int32_t duration)
    : Charmed(std::move(className)) {
    charmerId = charmer.id;
    SetDurations(*this, duration);
    name = "Charmed by " + charmer.Name();
    messageOnEnd = true;
}

void Charmed::Update(const StringMap& map) {
    ConditionEffect::Update(map);
    // Without the key the present id stays. Save has to write the same key, or a reloaded charm
    // would lose its charmer.
    if (auto charmer = map.Get("charmer")) {
        charmerId = std::move(*charmer);
    }
}

StringMap Charmed::Save() const {
    StringMap map = ConditionEffect::Save();
    map.Set("charmer", charmerId);
    return map;
}

// An entity that is not found and one that is not a creature both come out as null.
Character* Charmed::Charmer() const {
    return dynamic_cast<Character*>(Registered(charmerId));
}

std::string Charmed::EndMessage() const {
    const Character* charmer = Charmer();
    return charmer ? "is no longer charmed by " + LiteralMarkup(charmer->Name()) + "."
                   : "is no longer charmed.";
}

CharmPersonEffect::CharmPersonEffect(const Character& charmer, int32_t duration)
    : Charmed("CharmPersonEffect", charmer, duration) {
    description =
        "The charmed creature regards the charmer as a friendly acquaintance. This creature is "
        "charmed by you until the spell ends or until the charmer or their companions do anything "
        "harmful to it. When the spell ends, the creature knows it was charmed by the charmer.\n\n" +
        charmedRules;
}

// Harmless actions never end the charm. A harmful one ends it when it comes from the charmer's
// side: with a friendly charmer, a friendly attacker breaks the charm and an unfriendly one does
// not. If the charmer is gone, sides can't be compared and every harmful action ends it; if the
// action has no character, it ends nothing while the charmer exists.
void CharmPersonEffect::OnTargetted(ActiveAbility& action, std::vector<ChangeData>& changes) {
    if (!action.Harmful()) {
        return;
    }
    const Character* charmer = Charmer();
    if (!charmer || (action.character && action.character->friendly == charmer->friendly)) {
        RemoveChanges(changes, false);
    }
}

Asleep::Asleep()
    : NamedEffect("Asleep", "Asleep") {
    description = "Sleeping. Adjacent creatures can wake up.  Damage will also wake you up.";
}

void Asleep::OnEffectStart(std::vector<ChangeData>& changes) {
    if (Character* creature = CreatureOf(*this)) {
        creature->AddConditionsChanges(Condition::unconscious, Condition::prone, changes);
    }
}

void Asleep::OnDamageReceived(Entity* /*attacker*/, const Damage& /*damage*/,
                              std::vector<ChangeData>& changes) {
    RemoveChanges(changes, false);
}

void Asleep::OnEffectEnd(std::vector<ChangeData>& changes) {
    Character* creature = CreatureOf(*this);
    // At 0 hit points or fewer the creature stays unconscious for that reason, so neither the
    // condition nor the waking message is touched. The check reads newHp, so damage that drops the
    // sleeper to 0 must be in it by now.
    if (!creature || creature->newHp <= 0) {
        return;
    }
    creature->RemoveConditionsChanges(Condition::unconscious, changes);
    changes.push_back(creature->MessageChange("woke up."));
}

Invisible::Invisible()
    : NamedEffect("Invisible", "Invisible") {
    description =
        "An invisible creature is impossible to see without the aid of magic or a special sense. For "
        "the purpose of hiding, the creature is heavily obscured. The creature's location can be "
        "detected by any noise it makes or any tracks it leaves. Attack rolls against the creature "
        "have disadvantage, and the creature's attack rolls have advantage.";
}

void Invisible::Update(const StringMap& map) {
    NamedEffect::Update(map);
    // A missing or unreadable value leaves the flag as the constructor set it, which is false for
    // a rebuilt effect.
    if (auto read = map.GetBool("greater")) {
        greater = *read;
    }
}

StringMap Invisible::Save() const {
    StringMap map = NamedEffect::Save();
    map.Set("greater", greater);
    return map;
}

void Invisible::OnEffectStart(std::vector<ChangeData>& changes) {
    if (Character* creature = CreatureOf(*this)) {
        creature->AddConditionsChanges(Condition::invisible, changes);
        changes.push_back(creature->MessageChange("disappeared."));
    }
}

// The casts pick out spells and attacks, including classes derived from them; other actions, such
// as Hide or Dash, leave the creature invisible.
void Invisible::OnAction(const ActiveAbility& ability, std::vector<ChangeData>& changes) {
    if (!greater &&
        (dynamic_cast<const SpellAbility*>(&ability) || dynamic_cast<const AttackAbility*>(&ability))) {
        RemoveChanges(changes, false);
    }
}

void Invisible::OnEffectEnd(std::vector<ChangeData>& changes) {
    if (Character* creature = CreatureOf(*this)) {
        creature->RemoveConditionsChanges(Condition::invisible, changes);
        changes.push_back(creature->MessageChange("became visible."));
    }
}

// Accepts any entity as the source, not just a creature, and stores its id. The display name is
// fixed here, while the end message looks the source up afresh.
Frightened::Frightened(const Entity& source, int32_t duration)
    : Frightened() {
    afraidOfId = source.id;
    SetDurations(*this, duration);
    name = "Frightened of " + source.Name();
    description =
        "A frightened creature has disadvantage on ability checks and attack rolls while the source of "
        "its fear is within line of sight. The creature can't willingly move closer to the source of "
        "its fear.";
    messageOnEnd = true;
}

void Frightened::Update(const StringMap& map) {
    NamedEffect::Update(map);
    if (auto source = map.Get("afraid_of")) {
        afraidOfId = std::move(*source);
    }
}

StringMap Frightened::Save() const {
    StringMap map = NamedEffect::Save();
    map.Set("afraid_of", afraidOfId);
    return map;
}

Entity* Frightened::AfraidOf() const {
    return Registered(afraidOfId);
}

// Falls back to a message without a name when the source can no longer be found.
std::string Frightened::EndMessage() const {
    const Entity* source = AfraidOf();
    return source ? "is no longer frightened by " + LiteralMarkup(source->Name()) + "."
                  : "is no longer frightened.";
}

} // namespace talemoot
