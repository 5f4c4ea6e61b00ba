// A Fireball over 10, 100 and 500 selected creatures: the whole cast's records (the caster's,
// the animations, one damage roll, each creature's save and damage), in microseconds per target,
// against building the same creatures' saves and saved-damage outcomes directly, in the same run.

#include "MedianTime.h"
#include "SpellBoard.h"
#include "board/AnimationManager.h"
#include "play/DamageResult.h"
#include "play/Targeting.h"
#include "spells/Spellcasting.h"
#include "spells/catalogue/Fireball.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace talemoot;

constexpr int runs = 51;

// Hit points the goblins have lost since the last call, and back to full.
int64_t Lost(const std::vector<Character*>& goblins) {
    int64_t lost = 0;
    for (Character* goblin : goblins) {
        lost += goblin->hp - goblin->newHp;
        goblin->newHp = goblin->hp;
    }
    return lost;
}

} // namespace

int main() {
    bench::SpellBoard board(16);
    const Spell* spell = board.spells.Get("Fireball");
    if (spell == nullptr) {
        std::printf("no Fireball in the build's catalogue\n");
        return 1;
    }
    int failures = 0;
    for (const int32_t count : {10, 100, 500}) {
        // Goblins of a million hit points, so that none falls however often it burns.
        const std::vector<Character*> goblins = board.Goblins(count, 1000000);
        TargetSelection selection;
        selection.entities.assign(goblins.begin(), goblins.end());
        selection.position = engine::Vector2{12.5f, 12.5f};
        auto fireball = std::make_shared<Fireball>(*spell, board.hero.GetAbility<Spellcasting>());
        // Plan names the caster; with no targeting tool the aim goes nowhere.
        fireball->Plan();

        // With no log to send them in, the cast stops after building its records.
        const double cast = bench::MedianMicros(runs, [&] { fireball->TargetSelected(&selection); });
        const bool castBurned = Lost(goblins) > 0;

        const Damage fire(8, 6, DamageType::Fire);
        std::size_t records = 0;
        const double direct = bench::MedianMicros(runs, [&] {
            std::vector<ChangeData> changes;
            for (Character* goblin : goblins) {
                const SavingThrow save =
                    goblin->RollSave(AbilityType::Dexterity, DamageType::Fire, 14, changes);
                SavedDamageResult(*goblin, board.hero, save.Success() ? fire.Half("saved") : fire, "Fireball",
                                  save)
                    .AddChanges(changes);
            }
            records = changes.size();
        });
        const bool directBurned = Lost(goblins) > 0;
        const double perTarget = cast / count;
        const double directPerTarget = direct / count;
        std::printf(
            "Fireball over %3d creatures %8.2f us per target  ratio %5.2f  (baseline: their saves and "
            "SavedDamageResult records built directly, %zu records, %.2f us per target)\n",
            count, perTarget, perTarget / directPerTarget, records, directPerTarget);
        if (!castBurned || !directBurned) {
            std::printf("  the goblins took no damage: nothing was measured\n");
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
