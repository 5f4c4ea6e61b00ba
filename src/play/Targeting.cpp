/*
 * Tests entities against an ability's target conditions and turns a chosen point into board
 * squares. TargetOptions::Matches accepts everything when there is no filter; a filter rejects at
 * its first failed condition. PositionInt floors the selection's position to a square and
 * AreaOfEffect builds its box from that same square, so the two agree on what was chosen.
 */
#include "play/Targeting.h"

#include "rules/Character.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/Units.h"

#include <cmath>
#include <string_view>

namespace talemoot {
namespace {

// An entity that is not a Monster gives false whatever the type asked for: beast then rejects it,
// while notUndeadConstruct lets it pass.
bool MonsterOfType(const Entity& entity, std::string_view type) {
    const auto* monster = dynamic_cast<const Monster*>(&entity);
    return monster != nullptr && monster->type == type;
}

} // namespace

bool TargetOptions::EntityFilter::Matches(const Entity& entity, const Character* targeter) const {
    const auto* character = dynamic_cast<const Character*>(&entity);
    if (creature && !character) {
        return false;
    }
    if (onlyItems && character) {
        return false;
    }
    if (beast && !MonsterOfType(entity, "beast")) {
        return false;
    }
    if (undead && !MonsterOfType(entity, "undead")) {
        return false;
    }
    if (notUndeadConstruct && (MonsterOfType(entity, "undead") || MonsterOfType(entity, "construct"))) {
        return false;
    }
    if (willing && (!character || !targeter || character->friendly != targeter->friendly)) {
        return false;
    }
    if (humanoid && !dynamic_cast<const PlayerCharacter*>(&entity) && !MonsterOfType(entity, "humanoid")) {
        return false;
    }
    if (canSee && (!targeter || !targeter->CanSee(entity))) {
        return false;
    }
    if (canHearTargeter && (!character || !targeter || !character->CanHear(targeter))) {
        return false;
    }
    // Compared by address. Without a targeter nothing is excluded here, as an entity's address is
    // never null.
    if (notSelf && &entity == targeter) {
        return false;
    }
    // Both size bounds are inclusive, and an entity that is no Character fails whichever one is
    // set.
    if (minSize && (!character || character->size < *minSize)) {
        return false;
    }
    if (maxSize && (!character || character->size > *maxSize)) {
        return false;
    }
    // Runs last, so a custom test sees only entities that passed the rest.
    return !custom || custom(entity, targeter);
}

const TargetOptions& TargetOptions::Self() {
    static const TargetOptions self;
    return self;
}

const TargetOptions& TargetOptions::Melee() {
    static const TargetOptions melee{.shortRange = 1, .range = 1, .numTargets = 1};
    return melee;
}

const TargetOptions& TargetOptions::Point() {
    static const TargetOptions point{.chooseLocation = true};
    return point;
}

bool TargetOptions::Matches(const Entity& entity, const Character* targeter) const {
    return !entityFilter || entityFilter->Matches(entity, targeter);
}

std::string AreaTypeName(TargetOptions::AreaType type) {
    switch (type) {
    case TargetOptions::AreaType::none:
        return "none";
    case TargetOptions::AreaType::box:
        return "box";
    case TargetOptions::AreaType::cone:
        return "cone";
    case TargetOptions::AreaType::line:
        return "line";
    }
    // Reached only by a value outside the enum, which a cast can produce; it is named by its
    // number.
    return NumberText::Format(static_cast<int32_t>(type));
}

std::optional<engine::Vector2Int> TargetSelection::PositionInt() const {
    if (!position) {
        return std::nullopt;
    }
    // Floor, not a bare cast, which drops the fraction towards zero: x = -0.5 lies in square -1,
    // but a cast would give 0.
    return engine::Vector2Int{static_cast<int32_t>(std::floor(position->x)),
                              static_cast<int32_t>(std::floor(position->y))};
}

engine::RectInt TargetSelection::AreaOfEffect() const {
    if (areaType != TargetOptions::AreaType::box) {
        ErrorLogger::Log("AreaOfEffect not supported for areaType: " + AreaTypeName(areaType));
        return {};
    }
    const std::optional<engine::Vector2Int> square = PositionInt();
    if (!square) {
        ErrorLogger::Log("AreaOfEffect of a box selection without a position");
        return {};
    }
    const engine::Vector2Int corner = Units::CenteredOnOther(*square, {1, 1}, {areaSize, areaSize});
    return {corner.x, corner.y, areaSize, areaSize};
}

} // namespace talemoot
