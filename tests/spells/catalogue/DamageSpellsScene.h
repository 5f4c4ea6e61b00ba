#pragma once

#include "engine/Vector.h"
#include "platform/ContentFolder.h"
#include "play/MovementManager.h"
#include "play/TargetSelector.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "spells/SpellAbility.h"
#include "spells/SpellContent.h"
#include "spells/SpellManager.h"
#include "spells/Spellcasting.h"
#include "support/ScriptedRandom.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"
#include "support/TileScene.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot::testing {

// A floored 20 by 20 map with the content's spell catalogue and Hero, a 9th-level evocation
// wizard with Intelligence 16 (save DC 15, spell attack +7) and 40 hit points at (2, 2).
class DamageSpellsTest : public ::testing::Test {
protected:
    using Vector2 = engine::Vector2;
    using Vector2Int = engine::Vector2Int;

    // What the user picks in the targeting tool: a point, then the entities not already picked.
    struct Aim {
        std::vector<Entity*> entities;
        std::optional<Vector2> point = std::nullopt;
    };

    DamageSpellsTest() {
        scene.maps.DelayedLoad("0", true);
        scene.Frames(1);
        for (int32_t x = 0; x < 20; ++x) {
            for (int32_t y = 0; y < 20; ++y) {
                scene.maps.SetBasic({x, y}, "floor", true);
            }
        }
        scene.Connect();
        hero.mapId = "0";
        hero.intelligence = 16;
        hero.hp = hero.newHp = hero.hpMax = 40;
        hero.friendly = true;
        hero.SetPositionInt({2, 2});
        SpellScene::SetLevels(hero, {{CharacterClassManager::wizard(), 9}});
        scene.open.models.MapUpdated();
    }

    // A hostile creature of 30 hit points on the square.
    TestCreature& Creature(const std::string& id, const std::string& name, Vector2Int square) {
        TestCreature& creature = scene.open.Place(id, std::nullopt);
        creature.SetName(name);
        creature.mapId = "0";
        creature.hp = creature.newHp = creature.hpMax = 30;
        creature.SetPositionInt(square);
        scene.open.models.MapUpdated();
        return creature;
    }
    // A chest of the weight on the square.
    Entity& Thing(const std::string& id, Vector2Int square, float weight) {
        ChangeData record = LogScene::Place(id, "chest");
        record.Set("position", square);
        scene.open.models.ProcessPlace(record);
        Entity& thing = *scene.open.models.GetEntity(id);
        thing.pickup = true;
        thing.weight = weight;
        scene.open.models.MapUpdated();
        return thing;
    }
    // The hero's spell of class T.
    template <typename T> std::shared_ptr<T> Make(const std::string& spellName) {
        const Spell* spell = catalogue.Get(spellName);
        EXPECT_NE(spell, nullptr) << spellName;
        return std::make_shared<T>(*spell, hero.GetAbility<Spellcasting>());
    }
    // Cast at the level as the user casts it; the records sent, none when nothing was.
    std::optional<std::vector<ChangeData>> Cast(SpellAbility& ability, int32_t level, const Aim& aim) {
        ability.Plan();
        if (dialog.IsShowing()) {
            const auto& buttons = dialog.Buttons();
            const auto button = std::ranges::find(buttons, NumberText::Format(level));
            EXPECT_NE(button, buttons.end()) << dialog.Message();
            dialog.Press(static_cast<std::size_t>(button - buttons.begin()));
        }
        EXPECT_EQ(ability.castLevel, level);
        EXPECT_TRUE(TargetSelector::Enabled());
        if (aim.point) {
            targeting.Click(*aim.point);
        }
        for (Entity* entity : aim.entities) {
            const std::vector<Entity*> chosen = targeting.Targets();
            if (std::ranges::find(chosen, entity) == chosen.end()) {
                targeting.Target(*entity);
            }
        }
        targeting.Use();
        // Aimed at the hero itself or an ally: yes.
        if (dialog.IsShowing() && dialog.Buttons().size() == 2) {
            dialog.Press(0);
        }
        return scene.TakeSent();
    }
    // The cast's own animation records: those before its first chat line.
    static std::vector<ChangeData> CastAnimations(const std::vector<ChangeData>& changes) {
        std::vector<ChangeData> found;
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "chat") {
                break;
            }
            if (change.Get("type") == "animation") {
                found.push_back(change);
            }
        }
        return found;
    }
    // The rolls of the chat line that starts so.
    static std::string RollsOf(const std::vector<ChangeData>& changes, const std::string& start) {
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "chat" && change.Get("message").value_or("").starts_with(start)) {
                return change.Get("rolls").value_or("");
            }
        }
        ADD_FAILURE() << "no chat line " << start;
        return "";
    }
    // The records of that type ("animation", "chat", "modify") about the entity, or of any entity.
    static std::vector<ChangeData> OfType(const std::vector<ChangeData>& changes, const std::string& type,
                                          const std::string& entityId = "") {
        std::vector<ChangeData> found;
        for (const ChangeData& change : changes) {
            if (change.Get("type") == type && (entityId.empty() || change.Get("entity_id") == entityId)) {
                found.push_back(change);
            }
        }
        return found;
    }

    TileScene scene;
    DialogView& dialog = scene.dialog;
    TargetSelector& targeting = scene.open.targeting;
    ScriptedRandom random;
    MovementManager& movement = scene.env.scene.Create<MovementManager>();
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    SpellManager& catalogue = scene.env.scene.Create<SpellManager>(
        SpellContent::Load(platform::ContentFolder() / "spells.json").spells);
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("100000001", "Hero");
};

} // namespace talemoot::testing
