/*
 * Reads attacks out of stat-block sentences and plays out what they do beyond plain damage. Each
 * Matches runs a pattern over the entry's text, makes the attack and lets Read fill it from the
 * named groups; if Read fails, the attack is dropped and the caller gets null. The patterns share
 * one base string, and the richer attacks add a save to it. In play, the hooks that run after a
 * hit roll that save and append damage, conditions or effects to the caller's list of changes. The
 * effects that the poisons leave behind are defined at the end.
 */
#include "features/MonsterAttacks.h"

#include "features/StatBlockText.h"
#include "play/AttackDamageResult.h"
#include "play/AttackResult.h"
#include "play/DamageResult.h"
#include "rules/Character.h"
#include "rules/Dice.h"
#include "rules/PlayerCharacter.h"
#include "util/EnumNames.h"
#include "util/EnumParse.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"
#include "util/Regex.h"
#include "util/Units.h"

#include <utility>

namespace talemoot {
namespace {

using StatBlockText::Number;
using StatBlockText::NumberWithin;
using StatBlockText::Squares;

// The save and its damage that the extra-damage texts share.
const std::string savedDamageSentence =
    R"re(\, and the target must make a DC (?<dc>\d+) (?<saveType>\w+) saving throw, taking \d+ \((?<numDice3>\d+)d(?<diceSize3>\d+)\) (?<damageType3>\w+) damage on a failed save, or half as much damage on a successful one.)re";

// Dice of a count and size within the limits, from the two groups.
bool ReadDice(const RegexMatch& match, std::string_view countGroup, std::string_view sizeGroup,
              int32_t& count, int32_t& size) {
    // A count of 0 is accepted but a die needs at least one side. The outputs are written only
    // when both numbers are within their limits, so a failure leaves them as they were.
    const auto readCount = NumberWithin(match, countGroup, 0, StatBlockText::maxDiceCount);
    const auto readSize = NumberWithin(match, sizeGroup, 1, StatBlockText::maxDieSize);
    if (!readCount || !readSize) {
        return false;
    }
    count = *readCount;
    size = *readSize;
    return true;
}

// Every reach and range the text gives must be usable, whichever the attack reads.
bool DistancesUsable(const RegexMatch& match) {
    // A distance the text leaves out is fine; one that is given but cannot be read fails the whole
    // attack. Read calls this first, and that is what lets it and the overrides dereference
    // Squares without a check.
    for (const std::string_view group : {"reach", "shortRange", "longRange"}) {
        if (match.Group(group) && !Squares(match, group)) {
            return false;
        }
    }
    return true;
}

std::string DiceText(int32_t count, int32_t size) {
    return NumberText::Format(count) + "d" + NumberText::Format(size);
}

} // namespace

// From "Melee Weapon Attack: +4 to hit, reach 5 ft., one target. Hit: 5 (1d6 + 2) slashing damage"
// this takes reach 5, damage 5, dice 1 and 6, modifier 2 and the type slashing. It stops before
// the full stop so that each attack can add its own ending. The strings below are joined from this
// one and savedDamageSentence when the program starts, so both must stay defined above them.
const std::string MonsterBasicAttack::regexpBaseString =
    R"re(^((?<type>Melee|Ranged|Melee or Ranged) )?Weapon Attack: \+?\-?\d+ to hit, (reach (?<reach>\d+) ft.( or )?)?(range (?<shortRange>\d+)( ft\.)?/(?<longRange>\d+) ft.)?, one (target|creature). Hit: (?<damage>\d+)(?<damageDice> \((?<numDice>\d+)d(?<diceSize>\d+)( (?<modifierSign>\+|\-) (?<damageModifier>\d+))?\))? (?<damageType>\w+) damage( plus \d+ \((?<numDice2>\d+)d(?<diceSize2>\d+)\) (?<damageType2>\w+) damage)?)re";

// The "$" refuses a text that goes on after the save. ParalyzingPoisonAttack has the same sentence
// with more behind it, and this reader is tried before that one.
const std::string MonsterAdditionalSavedDamageAttack::additionalSavedDamageString = savedDamageSentence + "$";

// Two ways of joining the save to the damage are accepted: a new sentence, or ", and the target".
const std::string PoisonedConditionAttack::regexString =
    MonsterBasicAttack::regexpBaseString +
    R"re((\. The|, and the) target must succeed on a DC (?<dc>\d+) (?<saveType>\w+) saving throw or be poisoned for 1 minute\. The (creature|target) can repeat the saving throw at the end of each of its turns, ending the effect on itself on a success\.)re";

MonsterBasicAttack::MonsterBasicAttack(Character* owner, MonsterAbility entry)
    : DamagingAttackAbility(owner)
    , data{std::move(entry)} {}

const Regex& MonsterBasicAttack::regex() {
    // Only a full stop may follow the damage; an entry with a further effect is thereby left to
    // the readers that know it.
    static const Regex pattern(regexpBaseString + R"re(\.$)re", StatBlockText::patternOptions);
    return pattern;
}

// Shared by the attacks whose class is known from the pattern alone. Read is called through the
// base type and T's override does the reading. If it fails, the half-filled attack is thrown away
// and never reaches the caller.
template <typename T>
std::shared_ptr<T> MonsterBasicAttack::MatchAs(const Regex& pattern, const MonsterAbility& data,
                                               Character& character, bool strictWords) {
    const RegexMatch match = StatBlockText::Match(pattern, data, character);
    if (!match.Matched()) {
        return nullptr;
    }
    auto attack = std::make_shared<T>(&character, data);
    return static_cast<MonsterBasicAttack&>(*attack).Read(match, strictWords) ? attack : nullptr;
}

std::shared_ptr<MonsterBasicAttack> MonsterBasicAttack::Matches(const MonsterAbility& data,
                                                                Character& character) {
    const RegexMatch match = StatBlockText::Match(regex(), data, character);
    if (!match.Matched()) {
        return nullptr;
    }
    std::shared_ptr<MonsterBasicAttack> attack;
    // Such an attack can be made either way, so it needs the class that picks one when the target
    // is known.
    if (match.Group("type") == "Melee or Ranged") {
        attack = std::make_shared<MeleeOrRangedMonsterAttack>(&character, data);
    } else {
        attack = std::make_shared<MonsterBasicAttack>(&character, data);
    }
    return attack->Read(match, false) ? attack : nullptr;
}

bool MonsterBasicAttack::Read(const RegexMatch& match, bool strictWords) {
    // Anything but "Ranged" starts as melee, including a text without a type and "Melee or
    // Ranged".
    attackType = match.Group("type") == "Ranged" ? AttackType::Ranged : AttackType::Melee;
    // The damage number is tested even when dice follow, as the branch without dice dereferences
    // it unchecked.
    if (!Number(match, "damage") || !DistancesUsable(match)) {
        return false;
    }
    // With dice in the text, the number before them is only the printed average and is not used:
    // "5 (1d6 + 2)" is kept as 1, 6 and 2.
    if (match.Group("damageDice")) {
        if (!ReadDice(match, "numDice", "diceSize", damageDiceCount, damageDiceSize)) {
            return false;
        }
        if (match.Group("damageModifier")) {
            const auto modifier = Number(match, "damageModifier");
            if (!modifier) {
                return false;
            }
            // The sign is a group of its own, so "3 (1d8 - 1)" gives a modifier of -1.
            damageModifier = match.Group("modifierSign") == "-" ? -*modifier : *modifier;
        }
    } else {
        // Flat damage becomes no dice plus a modifier: "1 piercing damage" gives a count of 0, a
        // size of 1 and a modifier of 1.
        damageDiceCount = 0;
        damageDiceSize = 1;
        damageModifier = *Number(match, "damage");
    }
    // A word that names no type is the first type, unless the text must name one.
    const auto readType = [&](std::string_view group, std::string_view what, DamageType& type) {
        const std::string_view word = match.Group(group).value_or("");
        if (EnumParse::TryParseIgnoreCase(word, type)) {
            return true;
        }
        // Only a lenient reader reports the word, because it keeps the attack despite it. A strict
        // one turns the text down and leaves it to the readers that follow.
        if (!strictWords) {
            StatBlockText::ReportOnce(*character, std::string(what) + std::string(word));
        }
        return !strictWords;
    };
    if (!readType("damageType", "couldn't match damage type: ", damageType)) {
        return false;
    }
    if (match.Group("numDice2")) {
        if (!ReadDice(match, "numDice2", "diceSize2", additionalDamageDiceCount, additionalDamageDiceSize) ||
            !readType("damageType2", "couldn't match damage type2: ", additionalDamageType)) {
            return false;
        }
    }
    // The bonus comes from the entry's own field; the one in the text is matched but not captured.
    attackModifier = data.attack_bonus;
    // A melee attack has a single distance, so both ranges are set to the reach. The pattern
    // captures the long range whenever it captures the short one, so testing the short one is
    // enough. A text without the matching distance leaves the members at their initial values.
    if (attackType == AttackType::Melee && match.Group("reach")) {
        range = longRange = *Squares(match, "reach");
    } else if (attackType == AttackType::Ranged && match.Group("shortRange")) {
        range = *Squares(match, "shortRange");
        longRange = *Squares(match, "longRange");
    }
    return true;
}

bool MonsterBasicAttack::ReadWithDc(const RegexMatch& match, bool strictWords, int32_t& dc) {
    const auto readDc = Number(match, "dc");
    // The call names the base class on purpose: the overrides of Read call this method, and an
    // unqualified call would go back to them without end. The DC is stored only once everything
    // else has been read.
    if (!readDc || !MonsterBasicAttack::Read(match, strictWords)) {
        return false;
    }
    dc = *readDc;
    return true;
}

const TargetOptions& MonsterBasicAttack::TargetingOptions() const {
    // Rebuilt on each call, so it follows the current ranges. The reference points at the member,
    // and the next call overwrites what it shows.
    options = TargetOptions{.shortRange = range, .range = longRange, .numTargets = 1};
    return options;
}

Damage MonsterBasicAttack::Damage(bool critical) {
    // A critical hit doubles the number of these dice and not the modifier: 1d6 + 2 becomes 2d6 +
    // 2. The type is written with its namespace because inside the class the plain name means this
    // method.
    talemoot::Damage damage(damageDiceCount * (critical ? 2 : 1), damageDiceSize, damageModifier, damageType);
    if (additionalDamageDiceCount > 0) {
        damage.push_back(std::make_shared<DamagePart>(additionalDamageDiceCount, additionalDamageDiceSize,
                                                      additionalDamageType));
    }
    return damage;
}

std::string MonsterBasicAttack::DamageString() const {
    // Without dice the modifier is the whole damage, so it is shown as a bare number.
    std::string text = damageDiceCount > 0 ? DiceText(damageDiceCount, damageDiceSize) +
                                                 Dice::ModifierString(damageModifier, false)
                                           : NumberText::Format(damageModifier);
    text += " " + EnumName(damageType);
    if (additionalDamageDiceCount > 0) {
        text += " + " + DiceText(additionalDamageDiceCount, additionalDamageDiceSize) + " " +
                EnumName(additionalDamageType);
    }
    return text;
}

bool MeleeOrRangedMonsterAttack::Read(const RegexMatch& match, bool strictWords) {
    if (!MonsterBasicAttack::Read(match, strictWords)) {
        return false;
    }
    // The reach is kept in its own member, since range and longRange hold the distances of the
    // thrown or shot attack. A distance missing from the text counts as 1 square.
    meleeRange = match.Group("reach") ? *Squares(match, "reach") : 1;
    range = match.Group("shortRange") ? *Squares(match, "shortRange") : 1;
    longRange = match.Group("longRange") ? *Squares(match, "longRange") : 1;
    return true;
}

void MeleeOrRangedMonsterAttack::TargetSelected(const TargetSelection* selection) {
    // The kind of attack is settled before the base class goes on with the selection. With a melee
    // range of 1, a target 1 square away is struck in melee and one at 2 squares is attacked at
    // range. Without a target the kind stays as it was.
    if (selection && !selection->entities.empty() && selection->entities.front()) {
        attackType = character->Distance(*selection->entities.front()) <= meleeRange ? AttackType::Melee
                                                                                     : AttackType::Ranged;
    }
    MonsterBasicAttack::TargetSelected(selection);
}

// The pattern spells out Strength instead of capturing the ability, which is why the save below is
// fixed to it.
const Regex& KnockProneAttack::regex() {
    static const Regex pattern(
        regexpBaseString +
            R"re(\. If the target is a creature, it must succeed on a DC (?<dc>\d+) Strength saving throw or be knocked prone\.$)re",
        StatBlockText::patternOptions);
    return pattern;
}

std::shared_ptr<KnockProneAttack> KnockProneAttack::Matches(const MonsterAbility& data,
                                                            Character& character) {
    return MatchAs<KnockProneAttack>(regex(), data, character, false);
}

bool KnockProneAttack::Read(const RegexMatch& match, bool strictWords) {
    return ReadWithDc(match, strictWords, saveDc);
}

std::optional<std::string> KnockProneAttack::ShortDescription() const {
    // The asterisk tells this attack apart from one that only deals damage.
    return MonsterBasicAttack::ShortDescription().value_or("") + " *";
}

void KnockProneAttack::AdditionalDamageEffect(AttackDamageResult& result, std::vector<ChangeData>& changes) {
    auto* creature = dynamic_cast<Character*>(target);
    // No save is rolled when its outcome could change nothing: after a miss, against something
    // that is no Character, or against a creature already prone or immune to it.
    if (!result.Hit() || !creature || creature->Has({Condition::prone}) ||
        creature->ImmuneToCondition(Condition::prone)) {
        return;
    }
    const SavingThrow save =
        creature->RollSave(AbilityType::Strength, std::nullopt, saveDc, changes, Condition::prone);
    if (save.Success()) {
        changes.push_back(creature->MessageChange(
            "avoided " + LiteralMarkup(character->Name()) + "'s knock prone ability.", save.ToString()));
        return;
    }
    creature->AddConditionsChanges(Condition::prone, changes);
    changes.push_back(
        character->MessageChange("knocked " + LiteralMarkup(creature->Name()) + " prone.", save.ToString()));
}

const Regex& MonsterAdditionalSavedDamageAttack::regex() {
    static const Regex pattern(regexpBaseString + additionalSavedDamageString, StatBlockText::patternOptions);
    return pattern;
}

std::shared_ptr<MonsterAdditionalSavedDamageAttack>
MonsterAdditionalSavedDamageAttack::Matches(const MonsterAbility& data, Character& character) {
    // Strict, so a damage type it does not know makes the reader decline the text.
    return MatchAs<MonsterAdditionalSavedDamageAttack>(regex(), data, character, true);
}

bool MonsterAdditionalSavedDamageAttack::Read(const RegexMatch& match, bool strictWords) {
    // The checks run from left to right and stop at the first failure. One unreadable part is
    // enough to reject the attack, so an attack that gets out has its DC, dice, save and damage
    // type all set.
    return ReadWithDc(match, strictWords, saveDc) &&
           ReadDice(match, "numDice3", "diceSize3", savedDamageNumDice, savedDamageDiceSize) &&
           EnumParse::TryParseIgnoreCase(match.Group("saveType").value_or(""), saveType) &&
           EnumParse::TryParseIgnoreCase(match.Group("damageType3").value_or(""), savedDamageType);
}

std::optional<std::string> MonsterAdditionalSavedDamageAttack::ShortDescription() const {
    return MonsterBasicAttack::ShortDescription().value_or("") + " *";
}

void MonsterAdditionalSavedDamageAttack::AdditionalDamageEffect(AttackDamageResult& result,
                                                                std::vector<ChangeData>& changes) {
    auto* creature = dynamic_cast<Character*>(target);
    if (!result.Hit() || !creature) {
        return;
    }
    // The save is rolled against the extra damage only; the weapon's own damage is not part of it.
    const SavingThrow save = creature->RollSave(saveType, savedDamageType, saveDc, changes);
    talemoot::Damage damage(savedDamageNumDice, savedDamageDiceSize, savedDamageType);
    // A success halves the extra damage and does not cancel it, so the result is applied either
    // way.
    if (save.Success()) {
        damage = damage.Half("saved");
    }
    SavedDamageResult outcome(*creature, *character, std::move(damage),
                              "additional " + EnumName(savedDamageType), save);
    // The damage is applied before the hook runs, because the hook may depend on the outcome:
    // ParalyzingPoisonAttack looks at the total dealt and at the target's new hit points.
    outcome.AddChanges(changes);
    AdditionalEffectOnAdditionalDamage(outcome, changes);
}

const Regex& ParalyzingPoisonAttack::regex() {
    // Uses the shared sentence without the closing "$", since the text about dropping to 0 hit
    // points follows it directly.
    static const Regex pattern(
        regexpBaseString + savedDamageSentence +
            R"re( If the poison damage reduces the target to 0 hit points, the target is stable but poisoned for 1 hour, even after regaining hit points, and is paralyzed while poisoned in this way.$)re",
        StatBlockText::patternOptions);
    return pattern;
}

std::shared_ptr<ParalyzingPoisonAttack> ParalyzingPoisonAttack::Matches(const MonsterAbility& data,
                                                                        Character& character) {
    return MatchAs<ParalyzingPoisonAttack>(regex(), data, character, true);
}

void ParalyzingPoisonAttack::AdditionalEffectOnAdditionalDamage(SavedDamageResult& result,
                                                                std::vector<ChangeData>& changes) {
    auto* pc = dynamic_cast<PlayerCharacter*>(result.target);
    // The poison takes hold only on a player character, only if the extra damage came to at least
    // 1, and only if the character is left with no hit points. A target at 0 that took no extra
    // damage is spared.
    if (!pc || result.totalDamage < 1 || pc->newHp > 0) {
        return;
    }
    ParalyzingPoisonEffect::Get()->AddChanges(*pc, changes);
    changes.push_back(pc->MessageChange("is paralyzed by the poison."));
}

void MonsterAttackWithSavedEffect::HandleAttackResult(AttackResult& result,
                                                      std::vector<ChangeData>& changes) {
    // The base class deals with the hit and its damage first, so the changes for the save come
    // after them in the list.
    MonsterBasicAttack::HandleAttackResult(result, changes);
    auto* creature = dynamic_cast<Character*>(target);
    if (!result.hit || !creature) {
        return;
    }
    // The effect is made before the roll so that the save can be told which condition it is
    // against, taken from the first one the effect holds. An effect that holds no condition leaves
    // that open. After a successful save the effect is simply discarded.
    std::unique_ptr<Effect> effect = GetEffect();
    std::optional<Condition> subject;
    if (const auto* held = dynamic_cast<const ConditionEffect*>(effect.get());
        held && !held->conditions.empty()) {
        subject = held->conditions.front();
    }
    const SavingThrow save = creature->RollSave(saveType, std::nullopt, dc, changes, subject);
    if (save.Success()) {
        changes.push_back(creature->MessageChange(MissString(), save.ToString()));
        return;
    }
    effect->AddChanges(*creature, changes);
    changes.push_back(creature->MessageChange(HitString(), save.ToString()));
}

const Regex& PoisonedConditionAttack::regex() {
    static const Regex pattern(regexString, StatBlockText::patternOptions);
    return pattern;
}

std::shared_ptr<PoisonedConditionAttack> PoisonedConditionAttack::Matches(const MonsterAbility& data,
                                                                          Character& character) {
    // Lenient, so an unknown damage type is reported and the attack is kept.
    return MatchAs<PoisonedConditionAttack>(regex(), data, character, false);
}

bool PoisonedConditionAttack::Read(const RegexMatch& match, bool strictWords) {
    if (!ReadWithDc(match, strictWords, dc)) {
        return false;
    }
    // A word that names no ability falls back to Strength instead of failing the read.
    saveType =
        EnumFromName<AbilityType>(match.Group("saveType").value_or("")).value_or(AbilityType::Strength);
    return true;
}

std::unique_ptr<Effect> PoisonedConditionAttack::GetEffect() {
    // The effect gets the attack's DC and ability, so the repeated saves are rolled on the same
    // terms as the first.
    return std::make_unique<PoisionedEffect>(Units::Minutes(1), dc, saveType);
}

std::string PoisonedConditionAttack::HitString() {
    return "is poisoned by <i>" + LiteralMarkup(character->Name()) + "</i>.";
}

std::string PoisonedConditionAttack::MissString() {
    return "avoids <i>" + LiteralMarkup(character->Name()) + "</i>'s poisoned effect.";
}

ParalyzingPoisonEffect::ParalyzingPoisonEffect()
    : ConditionEffect("ParalyzingPoisonEffect", {Condition::paralyzed}, "Paralyzing Poison") {
    description =
        "Stable but poisoned, and paralyzed while poisoned in this way, even after regaining hit points.";
    messageOnEnd = true;
}

std::unique_ptr<ParalyzingPoisonEffect> ParalyzingPoisonEffect::Get() {
    auto effect = std::make_unique<ParalyzingPoisonEffect>();
    // Total and remaining time are set together, so the effect starts with its full hour. The
    // constructor sets no duration, so a new effect should come from here.
    effect->totalDuration = effect->durationRemaining = Units::Hours(1);
    return effect;
}

void ParalyzingPoisonEffect::OnEffectStart(std::vector<ChangeData>& changes) {
    ConditionEffect::OnEffectStart(changes);
    // The creature is made stable by a change of its own, added after those of the base class. A
    // bearer that is no Character gets none.
    if (Character* creature = Creature()) {
        ChangeData stable = creature->ModifyChange();
        stable.Set("stable", true);
        changes.push_back(std::move(stable));
    }
}

// Rebuilt from its record, which says whether it saves at turn ends.
PoisionedEffect::PoisionedEffect()
    : ConditionEffect("PoisionedEffect", {Condition::poisoned}) {}

PoisionedEffect::PoisionedEffect(int32_t duration, int32_t dc, AbilityType type)
    : ConditionEffect("PoisionedEffect", Condition::poisoned, duration) {
    // The DC and the ability are stored on the effect, so the save at each turn's end does not
    // need the attack that caused it.
    saveAtEndOfTurn = true;
    saveDc = dc;
    saveType = type;
}

} // namespace talemoot
