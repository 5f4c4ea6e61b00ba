/*
 * Spreads a pool of healing from a cleric over nearby creatures in two stages. Plan gathers the
 * candidates and the pool size into a request for the dialog. The request's callback then turns
 * the chosen ids back into creatures and hands them to TargetsSelected, which sends the whole use
 * as one list of changes. The board may change between the stages, so the ids are looked up and
 * the use is tested a second time before anything is sent.
 */
#include "features/PreserveLife.h"

#include "board/AnimationManager.h"
#include "board/ModelManager.h"
#include "play/HealResult.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/Monster.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"

#include <algorithm>
#include <memory>

namespace talemoot {
namespace {

// Within 6 squares of the cleric.
constexpr int32_t reach = 6;

Entity* Registered(const std::string& id) {
    return ModelManager::instance != nullptr ? ModelManager::instance->GetEntity(id) : nullptr;
}

bool Hurt(const Character& character) {
    return !character.dead && character.hp < character.HPMax();
}

} // namespace

PreserveLife::Data::Data(std::string recordName, std::string rulesText)
    : FeatureRecord(std::move(recordName), std::move(rulesText), ActiveAbility::action, TargetOptions::Self(),
                    false) {}

bool PreserveLife::EntityFilter(const Character& character) {
    // Only a Monster is tested by its type; other characters pass. The comparison is exact, so a
    // type in other letters or with added words would pass too.
    const auto* monster = dynamic_cast<const Monster*>(&character);
    return monster == nullptr || (monster->type != "construct" && monster->type != "undead");
}

int32_t PreserveLife::Cap(const Character& character) {
    if (character.dead) {
        return 0;
    }
    // Worked in 64 bits, since a very low hp could push the difference past the int range. With a
    // maximum of 27 the half is 14: at 5 hit points 22 are missing and the cap is 14, at 20 only 7
    // are missing and the cap is 7.
    const int64_t most = character.HPMax();
    const int64_t half = (most + 1) / 2;
    const int64_t missing = most - character.hp;
    return static_cast<int32_t>(std::clamp<int64_t>(std::min(half, missing), INT32_MIN, INT32_MAX));
}

int32_t PreserveLife::Pool() const {
    // Level 7 gives a pool of 35. Without a class level the pool is 0, and the product is clamped
    // so that a huge level cannot wrap.
    const int64_t level = classLevel != nullptr ? classLevel->Level() : 0;
    return static_cast<int32_t>(std::clamp<int64_t>(5 * level, 0, INT32_MAX));
}

void PreserveLife::Plan() {
    std::vector<Character*> candidates;
    if (ModelManager::instance != nullptr) {
        for (Entity* near : ModelManager::instance->EntitiesInRange(*character, reach)) {
            if (auto* creature = dynamic_cast<Character*>(near)) {
                candidates.push_back(creature);
            }
        }
    }
    candidates.push_back(character);
    // The cleric was added just above, so it passes through the same filter as the others.
    std::erase_if(candidates, [](const Character* candidate) { return !EntityFilter(*candidate); });
    if (std::ranges::none_of(candidates, [](const Character* candidate) { return Hurt(*candidate); })) {
        ScreenPort::Prompt("No eligible targets in range.");
        return;
    }
    HpPoolRequest request;
    request.healerId = character->id;
    // One hurt candidate is enough to open the dialog, and the unhurt ones are listed along with
    // it.
    for (const Character* candidate : candidates) {
        request.candidateIds.push_back(candidate->id);
    }
    request.totalHp = Pool();
    // The callback holds this pointer, which keeps the ability alive until the dialog is done with
    // it.
    auto self = std::dynamic_pointer_cast<PreserveLife>(weak_from_this().lock());
    // Copied so that the callback can look the cleric up without reading through character, which
    // may be gone by then.
    const std::string clericId = character->id;
    request.result = [self, clericId](std::vector<HpAllocation> shares) {
        // The dialog may have stood open while the cleric or a candidate was deleted.
        if (Registered(clericId) != self->character) {
            return false;
        }
        std::vector<std::pair<Character*, int32_t>> pairs;
        for (const HpAllocation& share : shares) {
            Entity* entity = Registered(share.entityId);
            // A candidate deleted meanwhile yields null here and its share is dropped; the others
            // are still healed.
            if (auto* creature = dynamic_cast<Character*>(entity)) {
                pairs.emplace_back(creature, share.hp);
            }
        }
        return self->TargetsSelected(pairs);
    };
    ScreenPort::Get().PreserveLife(std::move(request));
}

void PreserveLife::TargetSelected(const TargetSelection*) {
    ErrorLogger::Log("PreserveLife: should not reach this step!");
}

bool PreserveLife::TargetsSelected(const std::vector<std::pair<Character*, int32_t>>& pairs) {
    // The dialog may have stood open while a use came from elsewhere.
    if (const auto reason = ReasonCantUse()) {
        ScreenPort::Get().Flash(*reason);
        return false;
    }
    std::vector<Entity*> targets;
    // Shares of 0 are included, so such a creature is named as a target although the loop below
    // gives it no healing and no aura.
    for (const auto& [creature, hp] : pairs) {
        targets.push_back(creature);
    }
    std::vector<ChangeData> changes = Changes(targets);
    changes.push_back(MessageChange("used <i>" + Name() + "</i>."));
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
    const std::string healingName = LiteralMarkup(character->Name()) + "'s " + Name();
    for (const auto& [creature, hp] : pairs) {
        if (hp <= 0) {
            continue;
        }
        HealResult(*creature, hp, healingName).AddChanges(changes);
        if (AnimationManager::instance != nullptr) {
            changes.push_back(AnimationManager::instance->GenericChange(
                "healingAura", std::nullopt, 0, creature, std::nullopt, std::nullopt, 0, false, 0, false));
        }
    }
    return SendUse(std::move(changes));
}

} // namespace talemoot
