/*
 * Takes a generated preview map through its whole life: generated from a seed, then either saved
 * or cleared. Save turns the preview into a log of change records, which waits in pendingLog, and
 * the real map appears once that log is processed. If another log is already waiting, the save is
 * refused and the preview stays as it was. Further tests cover the default map name and check that
 * a seed fixes the result for four generators.
 */
#include "board/generators/MapGenerator.h"

#include "board/LightingManager.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/generators/DungeonGenerator.h"
#include "board/generators/ForestGenerator.h"
#include "board/generators/TavernGenerator.h"
#include "board/generators/TownGenerator.h"
#include "rules/Entity.h"
#include "support/GeneratorScene.h"
#include "sync/LogManager.h"
#include "util/RandomSource.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::GeneratorScene;

// A small dungeon of a fixed seed on a fresh preview map.
class MapGeneratorTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the scene and the dungeon are
    // ready here. EXPECT is used because the ASSERT macros contain a return statement that does
    // not compile in a constructor.
    MapGeneratorTest() { EXPECT_EQ(scene.Generate(dungeon, {{"Size", "small"}}, 11), std::nullopt); }

    // The log on its way comes back and is applied.
    void LogComesBack() {
        ASSERT_TRUE(scene.scene.logs.pendingLog);
        // A copy, so that the log stays whole whatever processing it does to pendingLog.
        const Log sent = *scene.scene.logs.pendingLog;
        scene.scene.logs.ProcessLogSync(sent);
    }

    // The scene must stay declared first, since the two references after it are bound through it.
    GeneratorScene scene;
    MapManager& maps = scene.scene.maps;
    DungeonGenerator& dungeon = scene.Dressed<DungeonGenerator>();
};

TEST_F(MapGeneratorTest, SaveSendsTheMapItsGridWithLightingAndOneCleanedPlacePerEntity) {
    ASSERT_FALSE(dungeon.entities.empty());
    // Save takes the preview away, so its id and tile count are noted now to compare with the map
    // that comes back.
    const std::string previewId = maps.VisibleMap()->id;
    const std::size_t tiles = scene.Tiles().size();
    Entity& kept = *dungeon.entities.front();
    kept.id = "123456789";
    // Save empties dungeon.entities, and this copy keeps the order that the sent records are
    // matched against.
    const std::vector<Entity*> placed = dungeon.entities;

    // Every sconce made from now on shows in the light sources, the template's made for the save too.
    const auto& sources = scene.Create<LightingManager>().LightSources();
    // With at least two sconces, a count of one new light source below can tell one record per
    // template from one per entity.
    ASSERT_GE(std::ranges::count_if(placed, [](const Entity* each) { return each->model == "sconce"; }), 2);
    ASSERT_TRUE(dungeon.Save("Crypt"));
    EXPECT_EQ(sources.size(), 1u) << "the sconce's template record is made once for the save";
    ASSERT_TRUE(scene.scene.logs.pendingLog);
    const std::vector<ChangeData>& sent = scene.scene.logs.pendingLog->changes;
    // The two extra records come first, add_map and then edit_map, so the entity at index i has
    // its record at i + 2.
    ASSERT_EQ(sent.size(), placed.size() + 2);
    EXPECT_EQ(sent[0].ToString(), "{type:add_map, map_id:" + previewId + ", name:Crypt}");
    EXPECT_EQ(sent[1].Get("type"), "edit_map");
    EXPECT_EQ(sent[1].Get("map_id"), previewId);
    EXPECT_TRUE(sent[1].Get("data"));
    EXPECT_EQ(sent[1].Get("lighting"), "darkness,10,False");
    EXPECT_EQ(sent[2].Get("entity_id"), "123456789") << "an entity that had an id keeps it";
    std::set<std::string> ids;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const ChangeData& record = sent[i + 2];
        EXPECT_EQ(record.Get("type"), "place");
        EXPECT_EQ(record.Get("model"), placed[i]->model);
        EXPECT_EQ(record.Get("map_id"), previewId);
        // Equal ids fall together in the set, so its size matches the number of entities when no
        // id is used twice.
        ids.insert(record.Get("entity_id").value_or(""));
        // What every device starts the thing with is left out.
        for (const char* same :
             {"original_model", "name", "scale", "parent_id", "player_id", "obstruction_type"}) {
            EXPECT_FALSE(record.Get(same)) << record.ToString();
        }
        // The lit key is sent just for a sconce that is burning. For an unlit sconce or another
        // model it must be absent, not false.
        EXPECT_EQ(record.Get("lit").has_value(),
                  record.Get("model") == "sconce" && placed[i]->Save().GetBool("lit") == true)
            << record.ToString();
    }
    EXPECT_EQ(ids.size(), placed.size()) << "every entity has an id of its own";
    EXPECT_TRUE(dungeon.entities.empty()) << "the preview goes once the log is taken";
    EXPECT_EQ(maps.VisibleMap(), maps.CurrentMap());

    // Applying the log builds the map from the sent records, so the equal tile and entity counts
    // below show that the records carry the whole preview.
    LogComesBack();
    ASSERT_TRUE(maps.Get(std::string_view(previewId)));
    EXPECT_EQ(maps.Get(std::string_view(previewId))->name, "Crypt");
    EXPECT_EQ(maps.VisibleMap()->id, previewId) << "the new map is shown when its log is back";
    EXPECT_EQ(maps.VisibleMap()->lighting.ToString(), "darkness,10,False");
    EXPECT_EQ(scene.Tiles().size(), tiles);
    EXPECT_EQ(maps.VisibleMap()->Entities().size(), placed.size());
    EXPECT_TRUE(scene.scene.open.models.GetEntity("123456789"));
    // The test's game has no channel to carry the log; nothing else is reported.
    EXPECT_EQ(scene.scene.env.Reports(), std::vector<std::string>{"no websocket, cannot send message"});
}

TEST_F(MapGeneratorTest, ARefusedSendKeepsThePreviewAndItsEntities) {
    const std::vector<Entity*> placed = dungeon.entities;
    Map* preview = maps.VisibleMap();
    // A log that is still waiting takes up the one pending place, which makes the save below fail.
    ASSERT_TRUE(scene.scene.logs.SendChange(testing::LogScene::Chat("first")));

    EXPECT_FALSE(dungeon.Save("Crypt"));
    EXPECT_EQ(dungeon.entities, placed);
    EXPECT_EQ(maps.VisibleMap(), preview);
    EXPECT_FALSE(scene.Tiles().empty());
    // The waiting log still holds just the chat change, so the refused save added no records to
    // it.
    EXPECT_EQ(scene.scene.logs.pendingLog->changes.size(), 1u);

    // Emptying the pending place lets the same preview be saved at a second try, without
    // generating it again.
    scene.scene.logs.pendingLog.reset();
    EXPECT_TRUE(dungeon.Save("Crypt"));
    EXPECT_TRUE(dungeon.entities.empty());
}

TEST_F(MapGeneratorTest, ClearingThePreviewDestroysItsEntitiesAndShowsTheCurrentMapAgain) {
    // ClearPreview empties the list, so the pointers are copied first to ask each entity
    // afterwards whether it was destroyed.
    const std::vector<Entity*> placed = dungeon.entities;
    dungeon.ClearPreview();
    EXPECT_TRUE(dungeon.entities.empty());
    for (const Entity* entity : placed) {
        EXPECT_TRUE(entity->Destroyed());
    }
    EXPECT_EQ(maps.VisibleMap(), maps.CurrentMap());
    EXPECT_TRUE(scene.Tiles().empty());
    EXPECT_FALSE(scene.scene.logs.pendingLog);
}

TEST_F(MapGeneratorTest, TheDefaultMapNameIsTheFirstFreeNameOfTheDisplayNameOrEmpty) {
    EXPECT_EQ(dungeon.GeneratorDisplayName(), "Dungeon");
    EXPECT_EQ(dungeon.DefaultMapName(), "Dungeon");
    // The plain name is taken at n = 0 and "Dungeon 1" to "Dungeon 100" after it, 101 names in
    // all. "Dungeon 101" would still be free, yet the answer is empty, so the search stops at the
    // suffix 100.
    for (int n = 0; n <= 100; ++n) {
        ChangeData add;
        add.Set("type", "add_map");
        add.Set("map_id", "m" + std::to_string(n));
        add.Set("name", n == 0 ? std::string("Dungeon") : "Dungeon " + std::to_string(n));
        maps.ProcessAddMap(add);
        if (n == 0) {
            EXPECT_EQ(dungeon.DefaultMapName(), "Dungeon 1");
        }
    }
    EXPECT_EQ(dungeon.DefaultMapName(), "");
}

TEST_F(MapGeneratorTest, TheSameSeedGivesTheSameTilesAndRecordsApartFromTheIds) {
    // Pairs a generator with its choices. The town gets none, so its defaults are covered too.
    const std::pair<MapGenerator*, MapGenerator::Choices> generations[] = {
        {&dungeon, {{"Size", "medium"}, {"Hallway Length", "long"}}},
        {&scene.Dressed<TavernGenerator>(), {{"Size", "large"}}},
        {&scene.Dressed<TownGenerator>(), {}},
        {&scene.Dressed<ForestGenerator>(), {{"Path", "yes"}}},
    };
    for (const auto& [generator, options] : generations) {
        // Runs the generator with seed 5 and returns what can be compared: the tiles and the text
        // of each entity's place record, in the order of the entities.
        const auto generate = [&] {
            EXPECT_EQ(scene.Generate(*generator, options, 5), std::nullopt);
            std::vector<std::string> records;
            for (Entity* entity : generator->entities) {
                ChangeData record = generator->CleanedPlaceChange(*entity);
                // These two ids differ between runs of the same seed, so they would spoil the
                // comparison of the texts.
                record.RemoveKeys({"entity_id", "map_id"});
                records.push_back(record.ToString());
            }
            return std::make_pair(scene.Tiles(), records);
        };
        // The second run starts while the first preview is still up, so anything left over from it
        // would show as a difference.
        const auto first = generate();
        EXPECT_EQ(generate(), first) << generator->GeneratorDisplayName();
        // Two runs that placed nothing would also be equal, so the records must not be empty.
        EXPECT_FALSE(first.second.empty()) << generator->GeneratorDisplayName();
        // Takes this generator's entities away before the next one builds its own preview.
        generator->ClearPreview();
    }
}

} // namespace
} // namespace talemoot
