#pragma once

#include "board/AnimationManager.h"
#include "engine/Vector.h"
#include "spells/DamagingSpellAbility.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace talemoot {

class Character;
class Entity;
struct TargetSelection;

// What the damage spells of the catalogue share: the creatures of a selection, the heading of a
// cast and the named effects it plays. A kind of no rules of its own.
class DamageSpellSteps : public DamagingSpellAbility {
public:
    // The creatures among the selected entities, in selection order; none without a selection.
    static std::vector<Character*> Creatures(const TargetSelection* selection);
    static std::vector<Entity*> AsEntities(const std::vector<Character*>& creatures);
    // A named effect at a point in squares, turned by the angle; nothing without the player.
    static void AddEffectAt(std::vector<ChangeData>& changes, std::string_view effect, engine::Vector2 point,
                            float angle = 0, bool wait = false);
    static void AddEffectOn(std::vector<ChangeData>& changes, std::string_view effect, const Entity& entity,
                            const AnimationManager::Colors& colors = std::nullopt, float delayAfter = 0);

    // Degrees about the vertical axis from the caster toward the point, in squares.
    float HeadingTo(engine::Vector2 point) const;
    // The cast's records over the targets, the caster turned to the point (none without one)
    // and its punch.
    std::vector<ChangeData> Opening(const std::vector<Entity*>& targets,
                                    std::optional<engine::Vector2> facing, bool gesture = true) const;
    void Gesture(std::vector<ChangeData>& changes) const;
    // The opening toward the chosen point, then the effect at the caster's centre turned toward it.
    std::vector<ChangeData> AimedOpening(const TargetSelection* selection,
                                         const std::vector<Entity*>& targets, std::string_view effect) const;
    // A small bolt of the attack spells between two points in squares.
    static void AddBolt(std::vector<ChangeData>& changes, engine::Vector2 from, engine::Vector2 to,
                        const std::vector<engine::Color>& colors);

protected:
    using DamagingSpellAbility::DamagingSpellAbility;

    // The first creature of the selection; without one the notice is flashed.
    static Character* FirstCreature(const TargetSelection* selection, std::string_view notice);
    // The aimed opening over the selection's creatures, their saves for half, and the log.
    void AimedSavedCast(const TargetSelection* selection, std::string_view effect, AbilityType save);
    // The first creature's cast: the opening toward it, the effect the spell plays for it, its save
    // for nothing and the log; without a creature the notice is flashed and nothing is sent.
    void CreatureSavedCast(const TargetSelection* selection, std::string_view notice, AbilityType save,
                           const std::function<void(const Character&, std::vector<ChangeData>&)>& effect);
};

} // namespace talemoot
