/*
 * Works out what a short or long rest restores and appends the results as change records. A short
 * rest spends hit dice one at a time until hp is full or the dice run out; a long rest fills hp,
 * gives back part of the spent dice and lowers exhaustion by one level. Both raise newHp directly,
 * while the new list of spent dice goes only into the record.
 */
#include "features/SongOfRest.h"
#include "rules/Character.h"
#include "rules/Roll.h"
#include "util/NumberText.h"

#include <algorithm>
#include <functional>
#include <string>

namespace talemoot {
namespace {

// The dice of the list with one occurrence of each spent die taken out, in the list's order.
std::vector<int32_t> Unspent(std::vector<int32_t> dice, const std::vector<int32_t>& spent) {
    // Only one die goes per spent entry, so equal dice are counted properly: {10, 10, 8} with {10}
    // spent leaves {10, 8}.
    for (const int32_t sides : spent) {
        if (const auto found = std::ranges::find(dice, sides); found != dice.end()) {
            dice.erase(found);
        }
    }
    return dice;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += (joined.empty() ? "" : "\n") + line;
    }
    return joined;
}

} // namespace

void Character::ShortRest(std::vector<ChangeData>& changes) {
    if (dead) {
        return;
    }
    ChangeData change = ModifyChange();
    const std::vector<int32_t> unspent = Unspent(HitDice(), hitDiceUsed);
    std::vector<int32_t> spent = hitDiceUsed;
    int32_t healed = 0;
    std::vector<std::string> rolls;
    for (std::size_t die = 0; die < unspent.size() && newHp < HPMax(); ++die) {
        const int32_t sides = unspent[die];
        spent.push_back(sides);
        const auto roll = Roll::Do(1, sides, Modifier(AbilityType::Constitution, false, false));
        // A negative modifier can't cost hp, and a high roll can't pass the maximum: a roll of 9
        // with 4 hp missing gains 4.
        const int32_t gained = std::clamp(roll->Value(), 0, HPMax() - newHp);
        newHp += gained;
        healed += gained;
        rolls.push_back(roll->ToString());
        // Applied once per rest, after the first die, and so not at all when no die is spent.
        if (die == 0) {
            SongOfRest::ApplyAll(*this, changes);
        }
    }
    if (!rolls.empty()) {
        change.Set("hp", newHp);
        if (hp == 0) {
            change.Set("remove_conditions", OrderedSet<Condition>{Condition::unconscious});
        }
        if (player) {
            const std::string message = "used " + NumberText::Format(static_cast<int32_t>(rolls.size())) +
                                        " hit dice to recover " + NumberText::Format(healed) + " hp.";
            changes.push_back(MessageChange(message, JoinLines(rolls)));
        }
        // The record carries the whole list, earlier spent dice included, not just those of this
        // rest.
        change.Set("hit_dice_used", spent);
    }
    changes.push_back(std::move(change));
}

void Character::LongRest(std::vector<ChangeData>& changes) {
    ChangeData change = ModifyChange();
    if (HPMax() != hp && !dead) {
        if (hp == 0) {
            change.Set("remove_conditions", OrderedSet<Condition>{Condition::unconscious});
        }
        newHp = HPMax();
        change.Set("hp", newHp);
    }
    if (!hitDiceUsed.empty()) {
        // Half the hit dice, rounded down, but at least one, so that a character with a single die
        // gets it back.
        const std::size_t regained = std::max<std::size_t>(HitDice().size() / 2, 1);
        std::vector<int32_t> left;
        // The largest dice come back first. With 5 hit dice, 2 are regained, so {8, 10, 6} sorts
        // to {10, 8, 6} and leaves {6}. When fewer are spent than regained, the list stays empty
        // and all are back.
        if (hitDiceUsed.size() >= regained) {
            left = hitDiceUsed;
            std::ranges::stable_sort(left, std::greater<>());
            left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(regained));
        }
        change.Set("hit_dice_used", left);
    }
    DecreaseExhaustion(changes);
    changes.push_back(std::move(change));
}

} // namespace talemoot
