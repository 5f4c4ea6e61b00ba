// Sleep over 500 creatures and Hypnotic Pattern over 300: the whole cast's records (the caster's,
// the weakest-first pool or each creature's save, the effects, the concentration), in
// microseconds per target, against adding the same effects with Effect::AddChanges directly, in
// the same run.

#include "MedianTime.h"
#include "SpellBoard.h"
#include "play/ConditionEffects.h"
#include "play/Targeting.h"
#include "spells/Spellcasting.h"
#include "spells/catalogue/EffectSpells.h"
#include "spells/catalogue/PoolSpells.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace talemoot;

constexpr int runs = 51;

// How many of the creatures the last run gave the condition, and their pending conditions back
// to the committed ones for the next run.
std::size_t Took(const std::vector<Character*>& goblins, Condition condition) {
    std::size_t took = 0;
    for (Character* goblin : goblins) {
        took += goblin->newConditions.Contains(condition) ? 1U : 0U;
        goblin->newConditions = goblin->conditions;
    }
    return took;
}

struct Measure {
    const char* spellName;
    int32_t count;
    Condition condition;
    std::function<std::unique_ptr<Effect>(const Spell&)> effect;
};

} // namespace

int main() {
    // Intelligence 30 sets a save DC (21) that Wisdom 1 never meets, so that every creature fails
    // its save against the pattern.
    bench::SpellBoard board(30);
    const std::vector<Measure> measures{
        {"Sleep", 500, Condition::unconscious,
         [](const Spell& spell) -> std::unique_ptr<Effect> {
             auto asleep = std::make_unique<Asleep>();
             asleep->name = "Sleep (Magical)";
             asleep->description =
                 "Under the effects of a magical sleep spell. Target is unconscious until the "
                 "spell ends, they take damage, or someone uses an action to shake or slap the "
                 "sleeper awake.";
             asleep->totalDuration = asleep->durationRemaining = spell.duration;
             return asleep;
         }},
        {"Hypnotic Pattern", 300, Condition::charmed,
         [](const Spell& spell) -> std::unique_ptr<Effect> {
             auto pattern = std::make_unique<HypnoticPatternEffect>();
             pattern->totalDuration = pattern->durationRemaining = spell.duration;
             return pattern;
         }},
    };
    int failures = 0;
    for (const Measure& measure : measures) {
        const Spell* spell = board.spells.Get(measure.spellName);
        if (spell == nullptr) {
            std::printf("no %s in the build's catalogue\n", measure.spellName);
            return 1;
        }
        // No hit points, so that the smallest pool covers all of them and each gets its effect: the
        // spell's work on every one is measured.
        const std::vector<Character*> goblins = board.Goblins(measure.count, 0);
        for (Character* goblin : goblins) {
            goblin->wisdom = 1;
        }
        TargetSelection selection;
        selection.entities.assign(goblins.begin(), goblins.end());
        selection.position = engine::Vector2{22.5f, 20.5f};
        const std::shared_ptr<SpellAbility> ability =
            spell->GetAbility(board.hero.GetAbility<Spellcasting>());
        // Plan names the caster; with no targeting tool the aim goes nowhere.
        ability->Plan();

        // With no log to send them in, the cast stops after building its records.
        std::size_t castTook = 0;
        const double cast = bench::MedianMicros(runs, [&] {
            ability->TargetSelected(&selection);
            castTook = Took(goblins, measure.condition);
        });

        std::size_t records = 0;
        std::size_t directTook = 0;
        const double direct = bench::MedianMicros(runs, [&] {
            std::vector<ChangeData> changes;
            for (Character* goblin : goblins) {
                measure.effect(*spell)->AddChanges(*goblin, changes);
            }
            records = changes.size();
            directTook = Took(goblins, measure.condition);
        });
        const double perTarget = cast / measure.count;
        const double directPerTarget = direct / measure.count;
        std::printf("%-16s over %3d creatures %8.2f us per target  ratio %5.2f  (baseline: the same effects "
                    "added with Effect::AddChanges directly, %zu records, %.2f us per target)\n",
                    measure.spellName, measure.count, perTarget, perTarget / directPerTarget, records,
                    directPerTarget);
        if (castTook != goblins.size() || directTook != goblins.size()) {
            std::printf("  the cast affected %zu and the baseline %zu of %zu: not the same work\n", castTook,
                        directTook, goblins.size());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
