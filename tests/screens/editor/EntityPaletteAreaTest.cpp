/*
 * Tests the GM's palette of things to place: which copies it shows, in what order, and where its
 * camera looks. Templates and stored settings are put in place first, then Open creates the
 * palette and runs the frame that starts it, and the tests read back the names of the active
 * copies. Placing a model updates a stored list of recent ones, which decides the order when the
 * whole palette is next sorted. Categories and search hide copies, while a change of map kind
 * makes them again.
 */
#include "screens/editor/EntityPaletteArea.h"

#include "board/CameraManager.h"
#include "board/Map.h"
#include "board/ModelManager.h"
#include "platform/StoredSettings.h"
#include "rules/Entity.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The GM's palette over the scene's goblin and chest and a few templates of its own, with its
// list kept in the device's settings.
class EntityPaletteAreaTest : public ::testing::Test {
protected:
    // Runs before a palette exists. The order of this list matters: models that are neither recent
    // nor among the usual ones are shown in it, as "cart", "ladder" and "barrel" are.
    EntityPaletteAreaTest() {
        for (const char* model : {"sword", "rock", "tree", "Skeleton", "Noble", "longsword", "cart", "ladder",
                                  "barrel", "torch", "lantern"}) {
            scene.open.models.AddTemplate(testing::LogScene::PlainTemplate(model, "Entity"));
        }
    }
    // The settings must be handed over before the frame, because the palette starts in that frame
    // and reads its stored list then.
    EntityPaletteArea& Open() {
        EntityPaletteArea& made = scene.env.scene.Create<EntityPaletteArea>();
        made.settings = &settings;
        scene.Frames(1);
        return made;
    }
    // Walks the copies in display order and leaves out the hidden ones, so one comparison covers
    // both order and visibility.
    static Strings Shown(const EntityPaletteArea& area) {
        Strings models;
        for (const GenericEntity* copy : area.models) {
            if (copy->ActiveSelf()) {
                models.push_back(copy->model);
            }
        }
        return models;
    }

    testing::LogScene scene;
    platform::MemoryStoredSettings settings;
};

TEST_F(EntityPaletteAreaTest, WithNoStoredListTheUsualModelsComeFirstThenTheRestInTemplateOrder) {
    const EntityPaletteArea& area = Open();
    EXPECT_EQ(Shown(area), (Strings{"longsword", "chest", "Noble", "Skeleton", "goblin", "tree", "rock",
                                    "sword", "cart", "ladder", "barrel", "torch", "lantern"}))
        << "\"Goblin\" in the list is the registry's \"goblin\"";
    EXPECT_EQ(area.originalModels.size(), area.models.size());
    EXPECT_EQ(area.ComponentPositions().size(), area.models.size());
    EXPECT_EQ(area.camera, &scene.open.cameras.paletteCamera);
}

TEST_F(EntityPaletteAreaTest, PlacingKeepsTheTenLastDistinctModelsNewestLastAndStoresThem) {
    settings.SetString("recently_placed_models", "chest,sword");
    EntityPaletteArea& area = Open();
    EXPECT_EQ(Shown(area).front(), "sword") << "the stored list is read when the palette starts";
    EXPECT_EQ(area.recentlyPlaced, (Strings{"chest", "sword"}));

    // Through the registry's place callbacks, as the board's placing runs them.
    scene.open.models.onPlaceCallbacks.Run("chest");
    // Names are matched without regard to case. After the first call the list is sword, chest;
    // this one removes that entry and adds Chest at the end.
    scene.open.models.onPlaceCallbacks.Run("Chest");
    EXPECT_EQ(area.recentlyPlaced, (Strings{"sword", "Chest"})) << "one entry, the last";
    // Eight more models join the two already listed and fill the list to its limit of ten.
    for (const char* model : {"rock", "tree", "cart", "ladder", "barrel", "torch", "lantern", "Noble"}) {
        area.OnPlace(model);
    }
    EXPECT_EQ(settings.GetString("recently_placed_models"),
              "sword,Chest,rock,tree,cart,ladder,barrel,torch,lantern,Noble");
    area.OnPlace("longsword");
    EXPECT_EQ(area.recentlyPlaced.front(), "Chest") << "an eleventh distinct model drops the oldest";
    EXPECT_EQ(settings.GetString("recently_placed_models"),
              "Chest,rock,tree,cart,ladder,barrel,torch,lantern,Noble,longsword");
    EXPECT_EQ(Shown(area).front(), "sword") << "not sorted again until all are shown";
    // An empty category means the whole palette. Choosing it sorts the copies by the recent list
    // again, with the newest in front.
    area.ShowCategory("");
    EXPECT_EQ(Shown(area).front(), "longsword");
}

TEST_F(EntityPaletteAreaTest, ATopCategoryShowsItsSubCategoriesAndLooksAtTheFirstAllDoesNotMove) {
    for (const auto& [model, category] :
         std::vector<std::pair<std::string, std::string>>{{"sword", "items/weapons"},
                                                          {"rock", "scenery"},
                                                          {"lantern", "items/lights"},
                                                          {"torch", "items"}}) {
        // GetTemplate gives a pointer to const, so changing the category needs the cast. It is
        // done before Open, which makes the copies from these templates.
        const_cast<ModelTemplate*>(scene.open.models.GetTemplate(model))->category = category;
    }
    EntityPaletteArea& area = Open();
    area.ShowCategory("items");
    // "items" takes in the category itself and those below it, such as "items/weapons" and
    // "items/lights", while "scenery" stays out. Torch precedes lantern because its template was
    // added earlier.
    EXPECT_EQ(Shown(area), (Strings{"sword", "torch", "lantern"})) << "in the order they were made";
    engine::Camera& camera = scene.open.cameras.paletteCamera;
    const GenericEntity& first = *area.Entities().front();
    EXPECT_EQ(first.model, "sword");
    const engine::Vector3 looked = camera.position + camera.Forward() * scene.open.cameras.cameraDistance;
    EXPECT_NEAR(looked.x, first.VerticalCenter().x, 1e-3f);
    EXPECT_NEAR(looked.z, first.VerticalCenter().z, 1e-3f);

    area.ShowCategory("items/lights");
    EXPECT_EQ(Shown(area), Strings{"lantern"});
    // Moves the camera off the lantern, so that a pan back to a copy would show in the exact
    // comparison below.
    camera.position += engine::Vector3{0.25f, 0, 0.25f};
    const engine::Vector3 before = camera.position;
    area.ShowCategory("");
    EXPECT_EQ(Shown(area).size(), area.originalModels.size()) << "every copy again";
    EXPECT_EQ(camera.position, before) << "all does not pan";
}

TEST_F(EntityPaletteAreaTest, SearchShowsTheMatchesBestFirstAndNothingWithoutMatch) {
    EntityPaletteArea& area = Open();
    EXPECT_EQ(area.Search("sword"), 2u);
    EXPECT_EQ(Shown(area), (Strings{"sword", "longsword"})) << "the exact name first";
    // Goes through the full set, which still holds the copies that the search hid, so a copy left
    // active outside the result list is caught too.
    for (const GenericEntity* copy : area.originalModels) {
        EXPECT_EQ(copy->ActiveSelf(), copy->model == "sword" || copy->model == "longsword") << copy->model;
    }
    EXPECT_EQ(area.Search("zzz"), 0u);
    EXPECT_TRUE(Shown(area).empty());
    EXPECT_TRUE(std::ranges::none_of(area.originalModels, &GenericEntity::ActiveSelf));
}

TEST_F(EntityPaletteAreaTest, ACopyOfAWoundedTemplateIsAtFullHitPoints) {
    // The class's own hit points are 1: a template that raises the maximum makes a wounded thing.
    auto troll = testing::LogScene::PlainTemplate("troll", "TestCreature");
    troll->hpMax = 84;
    scene.open.models.AddTemplate(troll);
    const EntityPaletteArea& area = Open();
    const auto found = std::ranges::find(area.originalModels, "troll", &GenericEntity::model);
    ASSERT_NE(found, area.originalModels.end());
    // The copy is cast to Entity to read its hit points, and a cast to a reference throws if the
    // type does not fit. The 84 must come from the template's maximum.
    EXPECT_EQ(dynamic_cast<const Entity&>(**found).hp, 84);
}

TEST_F(EntityPaletteAreaTest, ASwitchToAnotherKindOfMapMakesTheCopiesAgain) {
    scene.open.models.AddTemplate(testing::LogScene::PlainTemplate("party", "WorldMapEntity"));
    EntityPaletteArea& area = Open();
    EXPECT_EQ(std::ranges::count(Shown(area), "party"), 0);
    ASSERT_TRUE(scene.maps.VisibleMap());
    scene.maps.VisibleMap()->world = true;
    // Run by hand, since setting the flag is no real map switch. The palette answers by making its
    // copies for the new kind of map.
    scene.maps.mapSwitchedCallbacks.Run();
    EXPECT_TRUE(area.worldMap);
    EXPECT_EQ(Shown(area), Strings{"party"});
    scene.maps.VisibleMap()->world = false;
    scene.maps.mapSwitchedCallbacks.Run();
    // Thirteen is the eleven models from the constructor plus the scene's goblin and chest;
    // "party" is left out again.
    EXPECT_EQ(Shown(area).size(), 13u) << "all of them again";
}

TEST_F(EntityPaletteAreaTest, InstanceFindsAHiddenArea) {
    EntityPaletteArea& area = scene.env.scene.Create<EntityPaletteArea>();
    area.SetActive(false);
    // With the shared pointer cleared, Instance has to search, and the inactive area must still be
    // found. No frame has run, so the area has no copies yet.
    EntityPaletteArea::instance = nullptr;
    EXPECT_EQ(EntityPaletteArea::Instance(), &area);
    EXPECT_EQ(EntityPaletteArea::instance, &area) << "and keeps it";
    EXPECT_TRUE(area.originalModels.empty()) << "it starts when first shown";
}

} // namespace
} // namespace talemoot
