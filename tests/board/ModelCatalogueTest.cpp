/*
 * Checks how the model catalogue is read from JSON and how its templates make things in a scene.
 * Some tests use the build's own catalogue, make chests, creatures and a party from it and look at
 * their parts; others read small texts written here and compare the problems found. A bad entry is
 * left out with one problem while the rest of the catalogue stays usable. Things made from one
 * template must not share state, which is why a test changes one and then looks at another.
 */
#include "board/ModelCatalogue.h"

#include "board/EntityClasses.h"
#include "board/WorldMapParty.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "rules/Openable.h"
#include "rules/Trap.h"
#include "rules/TrappedContainer.h"
#include "rules/TrappedOpenable.h"
#include "rules/VariableMeshEntity.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;

// Gives the names in slot order. An empty slot is not allowed for, so each slot must hold a
// material.
std::vector<std::string> MaterialNames(const engine::Renderer& renderer) {
    std::vector<std::string> names;
    for (const auto& material : renderer.sharedMaterials) {
        names.push_back(material->name);
    }
    return names;
}

TEST(ModelCatalogueTest, TheBuildsCatalogueHoldsEveryModelWithItsClassAndValues) {
    const ModelCatalogue& catalogue = LogScene::Catalogue();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(catalogue.problems.empty()) << catalogue.problems.front();
    struct Case {
        const char* model;
        const char* entityClass;
        bool container;
        bool pickup;
    };
    for (const Case& c :
         {Case{"chest", "Entity", true, false}, Case{"barrel", "Entity", false, false},
          Case{"backpack", "Entity", true, true}, Case{"pouch", "Entity", true, true},
          Case{"coin", "StackableItem", false, true}, Case{"potion", "Entity", false, true},
          Case{"table", "Entity", false, false}, Case{"rock", "VariableMeshEntity", false, false}}) {
        const ModelTemplate* found = catalogue.Find(c.model);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_NE(found, nullptr) << c.model;
        EXPECT_EQ(found->entityClass->name, c.entityClass) << c.model;
        // A template may leave this flag unset, which counts as false here.
        EXPECT_EQ(found->container.value_or(false), c.container) << c.model;
        EXPECT_EQ(found->pickup.value_or(false), c.pickup) << c.model;
        EXPECT_FALSE(found->defaultName.empty()) << c.model;
    }
    EXPECT_EQ(catalogue.Find("coin")->weight, 0.02f);
    EXPECT_EQ(catalogue.Find("table")->sizeVector, engine::Vector2Int(2, 1));
    EXPECT_EQ(catalogue.Find("rock")->meshes.size(), 3u);
    // An unknown model gives null rather than an empty template.
    EXPECT_EQ(catalogue.Find("crystal"), nullptr);
}

TEST(ModelCatalogueTest, AThingMadeFromATemplateHasItsOwnCopyOfTheTree) {
    LogScene scene;
    const ModelTemplate& chest = *LogScene::Catalogue().Find("chest");
    // Two things from the same template, so that a change to the first can be looked for in the
    // second.
    Entity& first = chest.Make(scene.env.scene);
    Entity& second = chest.Make(scene.env.scene);
    EXPECT_EQ(first.Name(), "Chest");
    EXPECT_EQ(first.model, "chest");
    EXPECT_EQ(first.defaultName, "Chest");
    EXPECT_EQ(first.obstructionType, ObstructionType::obstruct);
    EXPECT_EQ(first.weight, 25);
    ASSERT_EQ(first.Children().size(), 0u) << "a template node is no contained entity";
    // The entity has its own Children(), which counts contained entities only. The qualified call
    // reaches the scene tree's list, where the lid and the openable part are found.
    ASSERT_EQ(first.engine::SceneObject::Children().size(), 2u) << "the lid, then the chest's openable";
    EXPECT_EQ(first.engine::SceneObject::Children()[0]->Name(), "lid");
    EXPECT_TRUE(dynamic_cast<const Openable*>(first.engine::SceneObject::Children()[1]));
    ASSERT_EQ(first.renderers.size(), 2u);
    EXPECT_EQ(MaterialNames(*first.renderers[0]), (std::vector<std::string>{"Oak", "Iron"}));
    // The first renderer belongs to the chest and the second to its lid, so the renderers are
    // gathered from the child nodes as well.
    EXPECT_EQ(&first.renderers[1]->Object(), first.engine::SceneObject::Children()[0]);
    EXPECT_NEAR(first.Height(), 0.7f, 1e-5);

    // Emptying the first chest's list must leave both the second chest and the template alone. The
    // second still has two materials, and so does a third chest made afterwards.
    first.renderers[0]->sharedMaterials.Edit().clear();
    EXPECT_EQ(second.renderers[0]->sharedMaterials.size(), 2u);
    EXPECT_EQ(chest.Make(scene.env.scene).renderers[0]->sharedMaterials.size(), 2u);
}

TEST(ModelCatalogueTest, TheTrappedChestOpensIntoItsTrapAndShowsItsMarking) {
    LogScene scene;
    Entity& chest = LogScene::Catalogue().Find("trapped_chest")->Make(scene.env.scene);
    auto* box = dynamic_cast<TrappedContainer*>(&chest);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->container);
    const Trap* trap = SaveableBehaviour::PartOf<Trap>(chest);
    const Openable* openable = SaveableBehaviour::PartOf<Openable>(chest);
    ASSERT_TRUE(trap && openable);
    // The openable must be the trapped kind. The locked chest at the end has a lock but no trap,
    // and there the same cast has to fail.
    EXPECT_TRUE(dynamic_cast<const TrappedOpenable*>(openable));
    EXPECT_TRUE(trap->continuous);
    EXPECT_EQ(trap->charges, 1);
    // The trap and the lid both use the chest's own animator, not one each.
    EXPECT_EQ(trap->trapAnimator, chest.Animator());
    EXPECT_EQ(openable->openableAnimator, chest.Animator());
    // Without this check the two comparisons above would also hold if all three animators were
    // null.
    ASSERT_TRUE(chest.Animator());
    ASSERT_TRUE(box->trapDisplay);
    EXPECT_EQ(box->trapDisplay->Name(), "marking");

    const ModelTemplate& locked = *LogScene::Catalogue().Find("locked_chest");
    const Openable* lock = SaveableBehaviour::PartOf<Openable>(locked.Make(scene.env.scene));
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->locked);
    EXPECT_FALSE(dynamic_cast<const TrappedOpenable*>(lock));
}

TEST(ModelCatalogueTest, ABadEntryIsReportedAndLeftOutWhileTheOthersStay) {
    // A valid entry placed before each bad one. It takes index 0, so the bad entry is reported as
    // entry 1.
    const std::string good =
        R"({"model": "crate", "renderers": [{"kind": "mesh", "mesh": "box", "materials": ["Wood"]}]})";
    struct Case {
        const char* label;
        std::string model;
        std::string problem;
    };
    // Each entry has one fault, because the whole problem list is compared with a single text. The
    // report quotes the model's name where there is one, so the case without a name has none. The
    // hit point total of 3000000000 is a whole number but is more than the 2147483647 a signed
    // 32-bit integer can hold. The repeated model is named crate so that it clashes with the valid
    // entry.
    const std::vector<Case> cases{
        {"an unknown field", R"({"model": "bad", "colour": 1})",
         "models.json: models entry 1 \"bad\": unknown field \"colour\""},
        {"an unknown class", R"({"model": "bad", "class": "Dragon"})",
         "models.json: models entry 1 \"bad\": no entity class \"Dragon\""},
        {"no model name", R"({"class": "Entity"})", "models.json: models entry 1: no \"model\""},
        {"an unknown mesh", R"({"model": "bad", "meshes": ["boulder"]})",
         "models.json: models entry 1 \"bad\": no mesh \"boulder\""},
        {"a material short", R"({"model": "bad", "renderers": [{"kind": "mesh", "mesh": "box"}]})",
         "models.json: models entry 1 \"bad\": mesh \"box\" takes 1 materials"},
        {"an unknown material",
         R"({"model": "bad", "renderers": [{"kind": "mesh", "mesh": "box", "materials": ["Moss"]}]})",
         "models.json: models entry 1 \"bad\": no material \"Moss\""},
        {"a renderer on no node",
         R"({"model": "bad", "renderers": [{"node": "lid", "kind": "mesh", "mesh": "box", "materials": ["Wood"]}]})",
         "models.json: models entry 1 \"bad\": no node \"lid\""},
        {"an unknown obstruction", R"({"model": "bad", "obstructionType": "wall"})",
         "models.json: models entry 1 \"bad\": \"obstructionType\" has no member \"wall\""},
        {"a footprint of no squares", R"({"model": "bad", "sizeVector": [0, 1]})",
         "models.json: models entry 1 \"bad\": \"sizeVector\" is not two whole numbers from 1 to 64"},
        {"a hit point total too large", R"({"model": "bad", "hpMax": 3000000000})",
         "models.json: models entry 1 \"bad\": \"hpMax\" is not a whole number"},
        {"a coloured material without its colour set",
         R"({"model": "bad", "coloredMaterials": [{"matIndex": 1}]})",
         "models.json: models entry 1 \"bad\": no \"generator\""},
        {"a coloured material below slot 0",
         R"({"model": "bad", "coloredMaterials": [{"generator": "wood", "rendererIndex": -1}]})",
         "models.json: models entry 1 \"bad\": \"coloredMaterials\" has an index below 0"},
        {"the same model twice", R"({"model": "crate"})",
         "models.json: models entry 1 \"crate\": named twice"},
        {"too many trap charges", R"({"model": "bad", "trap": {"charges": 1001}})",
         "models.json: models entry 1 \"bad\": \"charges\" is not from 0 to 1000"},
        {"an unknown trap field", R"({"model": "bad", "trap": {"dice": 2}})",
         "models.json: models entry 1 \"bad\": \"trap\" has an unknown field \"dice\""},
        {"a lock that is no flag", R"({"model": "bad", "openable": {"locked": "yes"}})",
         "models.json: models entry 1 \"bad\": \"locked\" is not true or false"},
        {"a trap marking on no node", R"({"model": "bad", "trapDisplay": "mark"})",
         "models.json: models entry 1 \"bad\": \"trapDisplay\" names no node"},
        {"a light on a tile", R"({"model": "bad", "class": "MapPiece", "lightSource": {"bright": 4}})",
         "models.json: models entry 1 \"bad\": \"lightSource\" is on a template that makes no entity"},
        {"a negative light range", R"({"model": "bad", "lightSource": {"dim": -1}})",
         "models.json: models entry 1 \"bad\": \"dim\" is not from 0 to 1000"},
        {"a lit part on no node", R"({"model": "bad", "lightSource": {"toggleable": ["flame"]}})",
         "models.json: models entry 1 \"bad\": \"toggleable\" names no node"},
        {"a clip of no length", R"({"model": "bad", "clips": [{"state": "punch", "seconds": 0}]})",
         "models.json: models entry 1 \"bad\": \"seconds\" is not above 0 and at most 10"},
        {"a clip for idle", R"({"model": "bad", "clips": [{"state": "idle", "seconds": 1}]})",
         "models.json: models entry 1 \"bad\": \"clips\" has a state that is empty, idle or named twice"},
        {"a clip twice",
         R"({"model": "bad", "clips": [{"state": "hit", "seconds": 1}, {"state": "hit", "seconds": 1}]})",
         "models.json: models entry 1 \"bad\": \"clips\" has a state that is empty, idle or named twice"},
        {"an unknown clip field", R"({"model": "bad", "clips": [{"state": "hit", "seconds": 1, "roll": 3}]})",
         "models.json: models entry 1 \"bad\": \"clips\" has an unknown field \"roll\""},
        {"a default character on no party", R"({"model": "bad", "defaultCharacter": "crate"})",
         "models.json: models entry 1 \"bad\": \"defaultCharacter\" is only for class WorldMapParty"},
        {"a default character of no model",
         R"({"model": "bad", "class": "WorldMapParty", "defaultCharacter": "hero"})",
         "models.json: models entry 1 \"bad\": \"defaultCharacter\" names no model before it"},
        {"party figures of no size", R"({"model": "bad", "class": "WorldMapParty", "figureScale": 0})",
         "models.json: models entry 1 \"bad\": \"figureScale\" is not above 0 and at most 2"},
    };
    for (const Case& c : cases) {
        // A new environment for each case keeps the reports of earlier cases out of the
        // comparison.
        testing::TestEnvironment env;
        // The text is put together as the good entry, a comma, the case's entry and the closing
        // brackets. It offers only the material Wood and the mesh box, so Moss and boulder are
        // sure to be missing.
        const std::string text = R"({"materials": [{"name": "Wood", "color": [0.5, 0.3, 0.1, 1]}],
            "meshes": [{"name": "box", "primitive": "#Cube"}], "models": [)" +
                                 good + "," + c.model + "]}";
        const ModelCatalogue catalogue = ModelCatalogue::Read(text);
        // The same text must arrive twice: in the catalogue's own list and in the environment's
        // reports.
        EXPECT_EQ(catalogue.problems, std::vector<std::string>{c.problem}) << c.label;
        EXPECT_EQ(env.Reports(), std::vector<std::string>{c.problem}) << c.label;
        // Only the crate may be left; the check also guards the index 0 used below.
        ASSERT_EQ(catalogue.models.size(), 1u) << c.label;
        EXPECT_EQ(catalogue.models[0]->model, "crate") << c.label;
        EXPECT_EQ(catalogue.models[0]->tree.components.size(), 2u) << c.label;
    }
    testing::TestEnvironment env;
    // When the text as a whole can't be used, the problem names the file and no entry.
    EXPECT_EQ(ModelCatalogue::Read("{").problems, std::vector<std::string>{"models.json: not JSON"});
    EXPECT_EQ(ModelCatalogue::Read(R"({"materials": [], "meshes": []})").problems,
              std::vector<std::string>{"models.json: no list \"models\""});
}

TEST(ModelCatalogueTest, AMeshReadsItsPartsAndABadPartLeavesTheMeshOut) {
    testing::TestEnvironment env;
    // Two sub-meshes give the chest the slots 0 and 1, so its cone may use material 1. The mesh
    // named "no slot" sets no count and has slot 0 only, so the same number is refused there with
    // the range "from 0 to 0". Each bad mesh has one bad part, which is enough to leave the whole
    // mesh out.
    const ModelCatalogue read = ModelCatalogue::Read(R"({"materials": [], "models": [], "meshes": [
        {"name": "chest", "primitive": "#Cube", "subMeshes": 2, "parts": [
            {"shape": "box", "size": [1.2, 0.5, 0.7], "offset": [0, 0.25, 0]},
            {"shape": "cone", "size": [0.1, 0.2, 0.1], "offset": [0.4, 0.6, 0], "yaw": 45, "material": 1}]},
        {"name": "no shape", "primitive": "#Cube", "parts": [{"shape": "torus"}]},
        {"name": "no slot", "primitive": "#Cube", "parts": [{"shape": "box", "material": 1}]},
        {"name": "flat", "primitive": "#Cube", "parts": [{"shape": "box", "size": [1, 0, 1]}]},
        {"name": "extra", "primitive": "#Cube", "parts": [{"shape": "box", "colour": 1}]}]})");
    ASSERT_EQ(read.meshes.size(), 1u);
    // The box gives no yaw and no material, and both read as 0. The cone gives 45 and 1.
    const std::vector<engine::MeshPart> parts = {
        {engine::PrimitiveShape::Box, {1.2f, 0.5f, 0.7f}, {0, 0.25f, 0}, 0, 0},
        {engine::PrimitiveShape::Cone, {0.1f, 0.2f, 0.1f}, {0.4f, 0.6f, 0}, 45, 1}};
    EXPECT_EQ(read.meshes[0]->parts, parts);
    // Entries are counted from 0 and the good chest is number 0, so the bad ones are reported as 1
    // to 4.
    EXPECT_EQ(read.problems,
              (std::vector<std::string>{
                  "models.json: meshes entry 1 \"no shape\": no part shape \"torus\"",
                  "models.json: meshes entry 2 \"no slot\": a part's \"material\" is not a slot from 0 to 0",
                  "models.json: meshes entry 3 \"flat\": a part's \"size\" is not above 0",
                  "models.json: meshes entry 4 \"extra\": unknown field \"colour\""}));
}

TEST(ModelCatalogueTest, EveryMeshOfTheBuildsCatalogueIsDrawnWithPartsOfItsOwn) {
    for (const engine::MeshRef& mesh : LogScene::Catalogue().meshes) {
        EXPECT_FALSE(mesh->parts.empty()) << mesh->name;
        // Marks the slots that some part draws with. A part's slot is used as the index directly,
        // so it has to lie from 0 to 15.
        bool slotShown[16] = {};
        for (const engine::MeshPart& part : mesh->parts) {
            slotShown[part.materialSlot] = true;
        }
        // Goes through the slots the mesh declares, not those its parts use, so a slot that no
        // part draws with is found. A mesh with two sub-meshes needs parts in both 0 and 1.
        for (int32_t slot = 0; slot < mesh->subMeshCount; ++slot) {
            EXPECT_TRUE(slotShown[slot]) << mesh->name << " slot " << slot;
        }
    }
}

TEST(ModelCatalogueTest, CreaturesAndTrapsPlayTheirClipsInAPoseAndThePartyShowsItsDefaultCharacter) {
    LogScene scene;
    struct Case {
        const char* model;
        const char* state;
    };
    for (const Case& c :
         {Case{"goblin", "punch"}, Case{"ogre", "hit"}, Case{"adventurer", "punch"}, Case{"traveller", "hit"},
          Case{"pressure plate", "trigger"}, Case{"trapped_chest", "trigger"}}) {
        Entity& made = LogScene::Catalogue().Find(c.model)->Make(scene.env.scene);
        engine::Animator* animator = made.Animator();
        ASSERT_NE(animator, nullptr) << c.model;
        // Has to come before the trigger is set, and it also makes sure that the length can be
        // looked up at the end of the loop.
        ASSERT_TRUE(animator->clipLengths.contains(c.state)) << c.model;
        animator->SetTrigger(c.state);
        // Brings the animator to time 10, where the clip begins. A clip of half a second would
        // hold its pose from 10 and have none at 10.5.
        animator->Advance(10);
        ASSERT_NE(animator->PoseAt(10), nullptr) << c.model;
        // A pose that exists may still equal the default one, which would move nothing, so this is
        // checked apart from null.
        EXPECT_NE(*animator->PoseAt(10), engine::Animator::Pose{}) << c.model << " holds no pose";
        // At exactly the start plus the clip's length the pose is gone, so the end no longer
        // belongs to the clip.
        EXPECT_EQ(animator->PoseAt(10.0 + animator->clipLengths.at(c.state)), nullptr) << c.model;
    }
    // The trapped chest keeps its own animator for its lid and its trap.
    Entity& chest = LogScene::Catalogue().Find("trapped_chest")->Make(scene.env.scene);
    // Counts the animators in the whole tree of the chest. A second one for the trigger clip would
    // be found here, and the next line checks that the trap uses the single one.
    EXPECT_EQ(chest.GetComponentsInChildren<engine::Animator>(true).size(), 1u);
    EXPECT_EQ(SaveableBehaviour::PartOf<Trap>(chest)->trapAnimator, chest.Animator());

    Entity& party = LogScene::Catalogue().Find("party")->Make(scene.env.scene);
    auto* marker = dynamic_cast<WorldMapParty*>(&party);
    ASSERT_NE(marker, nullptr);
    // The party holds a template of its default character, not just a name, so its components must
    // have been filled in as well.
    EXPECT_EQ(marker->defaultCharacter.name, "adventurer");
    EXPECT_FALSE(marker->defaultCharacter.components.empty());
    // Its figures stand on its disc, above a world map's tiles.
    EXPECT_EQ(marker->scale, 0.3f);
    EXPECT_GT(marker->figureLift, 0.1f);
    // A collider without height would have no thickness above the tiles, so the size in y must be
    // more than 0.
    EXPECT_GT(marker->ColliderBounds().size.y, 0);
}

} // namespace
} // namespace talemoot
