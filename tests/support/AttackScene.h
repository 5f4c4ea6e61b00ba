/*
 * Sets up fights for attack tests on one LogScene: the constructor connects it and puts the
 * catalogue in use, then the helpers place creatures, heroes and goblins and give them weapons,
 * effects or a turn. The helpers that make something return references, so a test can go on
 * changing the objects' fields. Swing is a plain attack to use with them, its answers being
 * constants or public fields.
 */
#pragma once

#include "board/ModelTemplate.h"
#include "play/AttackAbility.h"
#include "play/Effect.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "rules/Weapon.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"
#include "support/TestCreature.h"
#include "sync/Game.h"
#include "sync/StringMap.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace talemoot::testing {

// An attack whose kind and critical range are fields, that deals no damage.
class Swing final : public AttackAbility {
public:
    // Only the owner is required. Type and CritOn read the fields at each call, so a test may also
    // change either one after construction.
    explicit Swing(Character* owner, AttackType kind = AttackType::Melee, int32_t critOn = 20)
        : AttackAbility(owner)
        , type{kind}
        , crit{critOn} {}

    std::string Name() const override { return "Swing"; }
    int32_t ActionTime() const override { return action; }
    const TargetOptions& TargetingOptions() const override { return TargetOptions::Melee(); }
    int32_t AttackModifier() const override { return 0; }
    int32_t CritOn() const override { return crit; }
    AttackType Type() const override { return type; }

    AttackType type;
    int32_t crit;
};

// An open game on map "0" with scripted dice, the class table and the catalogue's weapons and
// monsters; creatures are placed on squares of the row y = 0.
class AttackScene {
public:
    AttackScene() {
        scene.Connect();
        scene.UseCatalogue();
    }

    TestCreature& Creature(const std::string& id, const std::string& name, int32_t x, bool friendly = false) {
        TestCreature& creature = scene.Make<TestCreature>(id, name);
        creature.SetName(name);
        Stand(creature, x);
        creature.friendly = friendly;
        return creature;
    }
    PlayerCharacter& Hero(const std::string& id, int32_t x, std::string_view levels = {}) {
        PlayerCharacter& hero = scene.Make<PlayerCharacter>(id, "Hero");
        hero.SetName("Hero");
        Stand(hero, x);
        // Without levels the hero has no class at all; any other text becomes the level map of a
        // single fighter entry.
        if (!levels.empty()) {
            hero.classLevels.emplace_back(*CharacterClassManager::fighter(), StringMap::Parse(levels));
        }
        return hero;
    }
    // A catalogue model made on the board under the id.
    template <typename T> T& Made(const std::string& model, const std::string& id) {
        // The cast to a reference throws std::bad_cast when the model makes something that is not
        // a T.
        auto& made = dynamic_cast<T&>(LogScene::Catalogue().Find(model)->Make(scene.env.scene));
        made.id = id;
        scene.open.models.Register(made);
        return made;
    }
    Monster& Goblin(const std::string& id, int32_t x) {
        auto& goblin = Made<Monster>("goblin", id);
        Stand(goblin, x);
        return goblin;
    }
    // Equips the item as its record does.
    static void Equip(PlayerCharacter& hero, const Weapon& weapon) {
        hero.UpdateProperties(LogScene::Modify(hero.id, "equip", weapon.id));
    }
    void Stand(Entity& entity, int32_t x) {
        entity.mapId = "0";
        entity.SetPositionInt({x, 0});
    }
    template <typename T> T& Bear(Entity& bearer, std::unique_ptr<T> effect, const std::string& id) {
        // Set before the call below, because the move leaves this pointer empty. The downcast
        // there is unchecked, so T has to be the class of the effect that AddEffect returns.
        effect->id = id;
        return static_cast<T&>(scene.open.effects.AddEffect(bearer, std::move(effect)));
    }
    void StartInitiative(const Character& current) {
        // The list is replaced, not extended: the character becomes both the current one and the
        // only one in the order.
        scene.open.game->current_initiative = current.id;
        scene.open.game->initiatives = {Initiative{10, 10, current.id}};
    }

    LogScene scene;
    // Initialised from scene, so it must stay declared after it. It therefore exists before the
    // constructor body connects the game.
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    ScriptedRandom random;
};

} // namespace talemoot::testing
