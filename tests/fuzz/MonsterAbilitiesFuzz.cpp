/*
 * Runs arbitrary text through the whole path of a monster's abilities: set as a record value,
 * parsed into entries, turned into ability objects and asked for their texts. Entries must survive
 * their own text form, and a basic attack's dice and aim must stay within the StatBlockText
 * limits. One monster serves every input in the process.
 */
#include "FuzzInput.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "features/MonsterAbility.h"
#include "features/MonsterAttacks.h"
#include "features/StatBlockText.h"
#include "platform/DiagnosticLog.h"
#include "rules/Monster.h"
#include "sync/ChangeData.h"

#include <vector>

namespace {

using namespace talemoot;

// A monster's "abilities" value as a peer sends it: each entry read becomes the ability its text
// describes, whose texts, aim and damage are then asked for as the screens and a use would.
Monster& Reader() {
    // Built once, on the first call, and reused for later inputs. The order matters: the scene is
    // given the clock and log, and statics are destroyed in reverse, so it goes before them.
    static engine::SystemClock clock;
    static platform::StderrDiagnosticLog log;
    static engine::Scene scene(clock, log);
    static Monster& monster = scene.Create<Monster>("fuzz");
    return monster;
}

void CheckAttack(MonsterBasicAttack& attack) {
    // The limit is in feet and the aim in squares of 5 feet: 60 feet would be 12 squares.
    const int32_t mostSquares = StatBlockText::maxFeet / 5;
    fuzz::Check(attack.damageDiceCount >= 0 && attack.damageDiceCount <= StatBlockText::maxDiceCount &&
                    attack.damageDiceSize >= 1 && attack.damageDiceSize <= StatBlockText::maxDieSize,
                "an attack's dice within the limits");
    // A count of 0 means no second dice, and their size is then not checked.
    fuzz::Check(attack.additionalDamageDiceCount == 0 ||
                    (attack.additionalDamageDiceCount <= StatBlockText::maxDiceCount &&
                     attack.additionalDamageDiceSize >= 1 &&
                     attack.additionalDamageDiceSize <= StatBlockText::maxDieSize),
                "an attack's second dice within the limits");
    const TargetOptions& aim = attack.TargetingOptions();
    fuzz::Check(aim.numTargets == 1 && aim.shortRange >= 0 && aim.shortRange <= mostSquares &&
                    aim.range >= 0 && aim.range <= mostSquares,
                "an attack aims at one target within the range limit");
    (void)attack.DamageString();
    for (const bool critical : {false, true}) {
        (void)attack.Damage(critical).Sum();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ChangeData record;
    record.Set("abilities", fuzz::Text(data, size), true);
    const auto entries = record.GetMonsterAbilities("abilities");
    if (!entries) {
        return 0;
    }
    Monster& monster = Reader();
    for (const MonsterAbility& entry : *entries) {
        fuzz::Check(MonsterAbility::TryParse(entry.ToString()) == entry,
                    "an entry read back from its text form");
        const auto ability = entry.GetAbility(monster);
        if (!ability) {
            continue;
        }
        (void)ability->Name();
        (void)ability->ShortDescription();
        (void)ability->LongDescription();
        (void)ability->TypeString();
        if (auto* attack = dynamic_cast<MonsterBasicAttack*>(ability.get())) {
            CheckAttack(*attack);
        } else if (const auto* active = dynamic_cast<const ActiveAbility*>(ability.get())) {
            (void)active->TargetingOptions();
        }
    }
    // Replaces what the previous input left on the shared monster, so entries don't pile up.
    monster.abilities = *entries;
    (void)monster.Abilities();
    return 0;
}
