/*
 * Checks how entities look and are measured: materials, renderers, minimum colliders, variable
 * meshes and drawing layers. Things are placed from the catalogue through ProcessPlace, then
 * changed by "modify" records or direct calls. Materials are compared as nested lists of names,
 * one list for each renderer. Several tests set a recorded look against a temporary preview, which
 * must roll back to what the last record applied and not to the template. Refused input is read
 * back through Reports.
 */
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "rules/Entity.h"
#include "rules/VariableMeshEntity.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using Names = std::vector<std::vector<std::string>>;

// Keeps the shape of its input: a null slot becomes "-" and a renderer without materials an empty
// row, so a missing material cannot pass for a shorter list.
Names NamesOf(const std::vector<engine::Materials>& groups) {
    Names names;
    for (const auto& group : groups) {
        auto& row = names.emplace_back();
        for (const auto& material : group) {
            row.push_back(material ? material->name : "-");
        }
    }
    return names;
}

// All of these share one colour, so a test tells them apart by name.
engine::MaterialRef Plain(const std::string& name) {
    return std::make_shared<const engine::Material>(
        engine::Material{name, engine::Color{0.2f, 0.4f, 0.6f, 1}});
}

class EntityLookTest : public ::testing::Test {
protected:
    // The catalogue has to be in use before a test body calls Placed, which names its models by
    // catalogue entry.
    EntityLookTest() { scene.UseCatalogue(); }

    // Dereferences the lookup, so the model must be one that the catalogue can place.
    Entity& Placed(const std::string& id, const std::string& model) {
        scene.open.models.ProcessPlace(LogScene::Place(id, model));
        return *scene.open.models.GetEntity(id);
    }
    std::vector<std::string> Reports() const { return scene.env.Reports(); }

    LogScene scene;
};

TEST_F(EntityLookTest, AMaterialsRecordMergesWithTheTemplatesAndNoneRestoresThem) {
    Entity& table = Placed("t", "table");
    ASSERT_EQ(table.renderers.size(), 5u);
    // Taken before a record is applied, as the state to which "none" must lead back.
    const Names original = NamesOf(table.Materials());
    EXPECT_EQ(original, Names(5, {"DarkWood"}));

    // One entry changes only the first renderer.
    table.UpdateProperties(LogScene::Modify("t", "materials", "Oak,0.1,0.2,0.3"));
    Names changed = original;
    changed[0] = {"Oak"};
    EXPECT_EQ(NamesOf(table.Materials()), changed);
    // The merged look is saved, not the single entry that came in: five groups parted by ";;",
    // each material a name with three colour values. A copy made from this record needs nothing
    // from the earlier one.
    EXPECT_EQ(table.Save().Get("materials"),
              "Oak,0.1,0.2,0.3;;DarkWood,0.35,0.22,0.12;;DarkWood,0.35,0.22,0.12;;"
              "DarkWood,0.35,0.22,0.12;;DarkWood,0.35,0.22,0.12");
    // A preview rolls back to what the record applied.
    table.TempMaterial(MaterialManager::instance->invisible);
    EXPECT_EQ(NamesOf(table.Materials()), Names(5, {"Invisible"}));
    table.RestoreMaterials();
    EXPECT_EQ(NamesOf(table.Materials()), changed);

    table.UpdateProperties(LogScene::Modify("t", "materials", "none"));
    EXPECT_EQ(NamesOf(table.Materials()), original);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EntityLookTest, EveryCatalogueThingsRecordGivesAnotherOfItsModelTheSameState) {
    for (const auto& model : LogScene::Catalogue().models) {
        // A tile keeps its state in its tile text, not in a record.
        if (model->MakesTiles()) {
            continue;
        }
        Entity& first = model->Make(scene.env.scene);
        // A painted slot makes the look differ from the template, so the round trip has materials
        // to carry.
        first.SetMaterials({{Plain("Paint")}});
        const ChangeData saved = first.Save();
        Entity& second = model->Make(scene.env.scene);
        second.UpdateProperties(saved);
        EXPECT_EQ(second.Save(), saved) << model->model;
        // Guards the test itself: with "none" here, the comparison above would pass without having
        // tried any material.
        EXPECT_NE(saved.Get("materials"), "none") << model->model;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EntityLookTest, MissingSlotsComeFromTheTemplateAndASlotNothingFillsIsReported) {
    Entity& chest = Placed("c", "chest");
    // The chest's first renderer takes Oak and Iron, its second Oak. A short group is filled slot
    // by slot, so Paint keeps Iron beside it, and an empty group is filled wholly.
    chest.SetMaterials({{Plain("Paint")}, {}});
    EXPECT_EQ(NamesOf(chest.Materials()), (Names{{"Paint", "Iron"}, {"Oak"}}));
    // The indexes are renderer, then slot, the same order as in the "1,1" of the report below.
    chest.SetMaterial(1, 0, Plain("Brass"));
    EXPECT_EQ(NamesOf(chest.Materials()), (Names{{"Paint", "Iron"}, {"Brass"}}));

    // A lid whose mesh takes two materials has no template material for the second.
    auto wider = std::make_shared<engine::Mesh>(*chest.GetMeshs()[1]);
    // Changed on a copy, so the mesh that the chest was made with keeps its own count.
    wider->subMeshCount = 2;
    auto* lidFilter = chest.renderers[1]->Object().GetComponent<engine::MeshFilter>();
    ASSERT_NE(lidFilter, nullptr);
    lidFilter->sharedMesh = wider;
    chest.SetMaterials({{}, {Plain("Felt")}});
    // Gaps are filled from the template and not from the look before: the first renderer is back
    // to Oak, although it showed Paint.
    EXPECT_EQ(NamesOf(chest.Materials()), (Names{{"Oak", "Iron"}, {"Felt", "-"}}));
    EXPECT_EQ(Reports(), std::vector<std::string>{"Couldn't set material: 1,1 for Chest"});
}

TEST_F(EntityLookTest, RenderersOfOtherKindsAreSkippedWithAWarning) {
    Entity& chest = Placed("c", "chest");
    auto& skin = chest.AddComponent<engine::SkinnedMeshRenderer>();
    skin.sharedMaterials = {Plain("Skin")};
    skin.sharedMesh = chest.GetMeshs()[1];
    auto& line = chest.AddComponent<engine::LineRenderer>();
    line.sharedMaterials = {Plain("Rope")};
    // The chest's first mesh renderer now has index 1, between the two added ones, so a skipped
    // renderer must still keep its place in the lists.
    chest.renderers = {&skin, chest.renderers[0], &line};
    // A skinned renderer's materials come first when it is first.
    EXPECT_EQ(NamesOf(chest.Materials()), (Names{{"Skin"}, {"Oak", "Iron"}, {}}));
    EXPECT_EQ(chest.GetMeshs()[2], nullptr);
    EXPECT_TRUE(scene.env.Logged("Chestunknown type of renderer: LineRenderer", platform::LogKind::warning));
    chest.WriteMaterials(std::vector<engine::Materials>{{}, {}, {Plain("Chain")}});
    // The write to the line renderer was refused with a warning, so it keeps its Rope.
    EXPECT_EQ(line.sharedMaterials[0u]->name, "Rope");
    EXPECT_TRUE(
        scene.env.Logged("Chest - unknown type of renderer: LineRenderer", platform::LogKind::warning));
    // No list at all is an error, unlike the empty groups above, which leave the filling to the
    // entity.
    chest.WriteMaterials(std::nullopt);
    EXPECT_EQ(Reports(), std::vector<std::string>{"can't set materials to null"});
}

TEST_F(EntityLookTest, HidingSwitchesEveryRendererOffAndShowingOn) {
    Entity& potion = Placed("p", "potion");
    ASSERT_EQ(potion.renderers.size(), 2u);
    potion.Hide();
    // A false "or" means that both are off; the true "and" after Show means that both are on.
    EXPECT_FALSE(potion.renderers[0]->enabled || potion.renderers[1]->enabled);
    potion.Show();
    EXPECT_TRUE(potion.renderers[0]->enabled && potion.renderers[1]->enabled);
}

TEST_F(EntityLookTest, ASmallThingGetsAMinimumColliderInItsOwnSpace) {
    Entity& coin = Placed("c", "coin");
    coin.UpdateProperties(LogScene::Modify("c", "scale", "2"));
    // The minimum collider is added after the coin's own, so it is the last of the two.
    const auto* minimum = coin.GetComponents<engine::BoxCollider>().back();
    ASSERT_EQ(coin.GetComponents<engine::BoxCollider>().size(), 2u);
    // Sizes are in the coin's own space: at scale 2 the 0.15 comes out as 0.3 in the world. The
    // centre's height of 0.025 is half of 0.05, which rests the box on the coin's base.
    EXPECT_EQ(minimum->size, engine::Vector3(0.15f, 0.05f, 0.15f));
    EXPECT_EQ(minimum->center, engine::Vector3(0, 0.025f, 0));
    // Checked again, it replaces its own minimum collider; scale 0 is reported and changes nothing.
    coin.UpdateProperties(LogScene::Modify("c", "scale", "0"));
    EXPECT_EQ(Reports(), std::vector<std::string>{"invalid scale: 0 for Gold Coin"});
    EXPECT_EQ(coin.Scale(), 2);
    coin.CheckMinCollider();
    EXPECT_EQ(coin.GetComponents<engine::BoxCollider>().size(), 2u);

    // A table is large enough already.
    Entity& table = Placed("t", "table");
    table.CheckMinCollider();
    EXPECT_EQ(table.GetComponents<engine::BoxCollider>().size(), 1u);

    // Not shown yet (restored before its map shows), it measures as it will when shown.
    Entity& hidden = Placed("h", "table");
    // Measured while the table is active, for comparison with the inactive one.
    const engine::Bounds shown = hidden.ColliderBounds();
    hidden.SetActive(false);
    // A scale record sets off the collider check. If an inactive table measured as empty, it would
    // gain a second collider here.
    hidden.UpdateProperties(LogScene::Modify("h", "scale", "1"));
    EXPECT_EQ(hidden.GetComponents<engine::BoxCollider>().size(), 1u);
    EXPECT_EQ(hidden.ColliderBounds().size, shown.size);
    EXPECT_FALSE(scene.env.Logged("No colliders on: Table", platform::LogKind::warning));
}

TEST_F(EntityLookTest, TheRockShowsTheMeshItsRecordNames) {
    auto& rock = dynamic_cast<VariableMeshEntity&>(Placed("r", "rock"));
    EXPECT_EQ(rock.Save().Get("mesh"), "0");
    rock.UpdateProperties(LogScene::Modify("r", "mesh", "2"));
    EXPECT_EQ(rock.MF()->sharedMesh->name, "rock_tall");
    const auto* shape = rock.GetComponent<engine::MeshCollider>();
    ASSERT_NE(shape, nullptr);
    // The collider's shape must follow the mesh, or the rock would be hit where it is not seen.
    EXPECT_EQ(shape->sharedMesh, rock.meshes[2]);
    EXPECT_EQ(rock.Save().Get("mesh"), "2");
    // The meshes are numbered 0 to 2, so 3 is the first index out of range; the rock keeps the
    // mesh it had.
    rock.UpdateProperties(LogScene::Modify("r", "mesh", "3"));
    EXPECT_EQ(Reports(), std::vector<std::string>{"invalid mesh index: 3 for model: rock"});
    EXPECT_EQ(rock.MF()->sharedMesh->name, "rock_tall");

    // A preview rolls back to the recorded mesh.
    rock.SetMesh(1);
    EXPECT_TRUE(rock.MeshChanged());
    rock.ResetLocationPlus();
    EXPECT_EQ(rock.GetMeshIndex(), 2);
    EXPECT_FALSE(rock.CanChangeModel());
}

TEST_F(EntityLookTest, PlacingARockTurnsItAndShowsARandomMesh) {
    auto& rock = dynamic_cast<VariableMeshEntity&>(Placed("r", "rock"));
    testing::ScriptedRandom random;
    // Drawn in this order: 137 for the angle, then 1 for the mesh.
    random.QueueInts({137, 1});
    rock.OnPlace();
    EXPECT_EQ(rock.Angle(), 137);
    EXPECT_EQ(rock.GetMeshIndex(), 1);
    // The bounds count as well as the results. The upper one is exclusive: the rock's last mesh is
    // 2, and the draw runs from 0 to 3.
    EXPECT_EQ(random.Draws(),
              (std::vector<testing::ScriptedRandom::Draw>{testing::ScriptedRandom::IntDraw{0, 360},
                                                          testing::ScriptedRandom::IntDraw{0, 3}}));
}

TEST_F(EntityLookTest, AShownThingIsDrawnWithAllItsNodesOnTheLayerItsPlaceCallsFor) {
    Entity& chest = Placed("c", "chest");
    Entity& potion = Placed("p", "potion");
    // The qualified call reaches the nodes of the scene, whereas Children on an Entity lists what
    // it contains. The cork shows whether a layer set on the potion also reaches its parts.
    const engine::SceneObject& cork = *potion.engine::SceneObject::Children()[0];
    EXPECT_EQ(cork.Layer(), "Entities");
    potion.SetParent(&chest);
    EXPECT_FALSE(potion.ActiveSelf());
    // The container view shows it, drawn only there.
    potion.viewing = true;
    potion.RefreshVisibility();
    EXPECT_TRUE(potion.ActiveSelf());
    EXPECT_EQ(potion.Layer(), "offScreenEntities");
    EXPECT_EQ(cork.Layer(), "offScreenEntities");
    // Taking the potion out by record restores the layer without a call to RefreshVisibility by
    // the test.
    potion.UpdateProperties(LogScene::Modify("p", "parent_id", "none"));
    EXPECT_EQ(cork.Layer(), "Entities");
}

} // namespace
} // namespace talemoot
