/*
 * Checks how components and the tree of scene objects work together: finding components by base
 * type down the tree, setting a layer on a whole branch, carrying collider bounds through the
 * parents, and copying a template into live objects. An animator's flags and triggers are checked
 * on their own, without a scene. The fixture's Make creates objects in the scene of env and hangs
 * them under a parent; the fixture is built anew for each test, so tests do not see one another's
 * objects.
 */
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/NodeTemplate.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot::engine {
namespace {

// Turns a result into text such as "root:MeshRenderer", so one comparison checks owner, component
// type and order at once.
std::vector<std::string> Owners(const std::vector<Renderer*>& renderers) {
    std::vector<std::string> names;
    for (const Renderer* renderer : renderers) {
        names.push_back(renderer->Object().Name() + ":" + std::string(renderer->TypeName()));
    }
    return names;
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

class ComponentTest : public ::testing::Test {
protected:
    // With no parent given, SetParent receives null and the object stands at the top of the tree.
    SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = env.scene.Create<SceneObject>(name);
        object.SetParent(parent);
        return object;
    }
    testing::TestEnvironment env;
};

TEST_F(ComponentTest, ComponentsAreFoundByKindInTreeOrderWithInactiveObjectsOnlyWhenAsked) {
    SceneObject& root = Make("root");
    SceneObject& lid = Make("lid", &root);
    SceneObject& hidden = Make("hidden", &lid);
    SceneObject& side = Make("side", &root);
    // Components are added in a different order from the tree's, so the expected lists can only
    // come from walking the tree: a parent before its children, lid's branch before side.
    side.AddComponent<SkinnedMeshRenderer>();
    hidden.AddComponent<MeshRenderer>();
    lid.AddComponent<LineRenderer>();
    root.AddComponent<MeshFilter>();
    root.AddComponent<MeshRenderer>();
    hidden.SetActive(false);

    EXPECT_EQ(Owners(root.GetComponentsInChildren<Renderer>(true)),
              (std::vector<std::string>{"root:MeshRenderer", "lid:LineRenderer", "hidden:MeshRenderer",
                                        "side:SkinnedMeshRenderer"}));
    EXPECT_EQ(
        Owners(root.GetComponentsInChildren<Renderer>()),
        (std::vector<std::string>{"root:MeshRenderer", "lid:LineRenderer", "side:SkinnedMeshRenderer"}));
    // The lid's own renderer is a LineRenderer and hidden is inactive, so nothing matches until
    // inactive objects are asked for.
    EXPECT_EQ(lid.GetComponentInChildren<MeshRenderer>(), nullptr);
    EXPECT_EQ(&lid.GetComponentInChildren<MeshRenderer>(true)->Object(), &hidden);
    EXPECT_EQ(root.GetComponents<Renderer>().size(), 1u);

    // Removal takes effect at once and takes this one component; the filter beside it stays.
    root.RemoveComponent(*root.GetComponent<MeshRenderer>());
    EXPECT_EQ(root.GetComponent<Renderer>(), nullptr);
    EXPECT_NE(root.GetComponent<MeshFilter>(), nullptr);
}

TEST_F(ComponentTest, ALayerSetRecursivelyReachesEveryDescendant) {
    SceneObject& root = Make("root");
    SceneObject& child = Make("child", &root);
    SceneObject& grandchild = Make("grandchild", &child);
    SceneObject& outside = Make("outside");
    child.SetLayerRecursively("offScreenEntities");
    // The call reaches downwards only, so the parent above keeps its layer.
    EXPECT_EQ(root.Layer(), "Default");
    EXPECT_EQ(grandchild.Layer(), "offScreenEntities");
    // A second call from higher up replaces the layers the first one set.
    root.SetLayerRecursively("Entities");
    for (const SceneObject* object : {&root, &child, &grandchild}) {
        EXPECT_EQ(object->Layer(), "Entities") << object->Name();
    }
    EXPECT_EQ(outside.Layer(), "Default");
}

TEST_F(ComponentTest, ColliderBoundsAreInTheSceneThroughEveryParentsPlaceTurnAndScale) {
    SceneObject& table = Make("table");
    SceneObject& top = Make("top", &table);
    table.transform = {{10, 0, 20}, 90, 2};
    top.transform.localPosition = {0, 1, 0};
    auto& box = top.AddComponent<BoxCollider>();
    box.center = {0.5f, 0, 0};
    box.size = {2, 0.2f, 1};
    // The quarter turn lays the box's length along z; the table's scale doubles it.
    const Bounds world = box.WorldBounds();
    // The box's centre is (0.5, 1, 0) in the table's space. Doubled it is (1, 2, 0), the quarter
    // turn takes +x to -z and gives (0, 2, -1), and the table's place makes it (10, 2, 19). The
    // size doubles to (4, 0.4, 2) and swaps x with z.
    ExpectNear(world.center, {10, 2, 19});
    ExpectNear(world.size, {2, 0.4f, 4});

    auto mesh = std::make_shared<Mesh>();
    mesh->bounds = {{0, 0.25f, 0}, {1, 0.5f, 1}};
    auto& shape = table.AddComponent<MeshCollider>();
    shape.sharedMesh = mesh;
    // The scale of 2 lifts the centre from 0.25 to 0.5 and doubles the size; the turn shows no
    // effect because the mesh is square from above.
    ExpectNear(shape.WorldBounds().center, {10, 0.5f, 20});
    ExpectNear(shape.WorldBounds().size, {2, 1, 2});
    // Without a mesh the bounds have no size, and asking for them is still allowed.
    shape.sharedMesh = nullptr;
    ExpectNear(shape.WorldBounds().size, {0, 0, 0});
}

TEST(AnimatorTest, FlagsHoldTheirValueAndATriggerIsTakenOnce) {
    Animator animator;
    EXPECT_FALSE(animator.GetBool("dead"));
    animator.SetBool("dead", true);
    animator.SetBool("prone", false);
    EXPECT_TRUE(animator.GetBool("dead"));
    EXPECT_FALSE(animator.GetBool("prone"));
    animator.SetTrigger("attack");
    // TriggerSet only looks, while ConsumeTrigger looks and clears, so the second consume answers
    // false. The flag "dead" is not a trigger, though it is set.
    EXPECT_TRUE(animator.TriggerSet("attack"));
    EXPECT_FALSE(animator.TriggerSet("dead"));
    EXPECT_TRUE(animator.ConsumeTrigger("attack"));
    EXPECT_FALSE(animator.ConsumeTrigger("attack"));
    animator.SetTrigger("open");
    animator.ResetTrigger("open");
    EXPECT_FALSE(animator.TriggerSet("open"));
}

TEST_F(ComponentTest, ACopiedTemplateTreeHasItsOwnComponents) {
    auto material = std::make_shared<Material>(Material{"Wood", Color{0.5f, 0.3f, 0.1f, 1}});
    auto renderer = std::make_shared<MeshRenderer>();
    renderer->sharedMaterials = {material};
    NodeTemplate tree{"chest", {{0, 0, 0}, 0, 1.5f}, true, {std::make_shared<BoxCollider>()}, {}};
    // The lid is inactive, carries the renderer and has a child of its own, so a copy must keep
    // the active flag, the components and the full depth.
    tree.children.push_back({"lid", {{0, 0.5f, 0}, 0, 1}, false, {renderer}, {}});
    tree.children.back().children.push_back({"lock", {}, true, {}, {}});
    ASSERT_NE(tree.Find("lock"), nullptr);
    EXPECT_EQ(tree.Find("key"), nullptr);

    SceneObject& first = Make("first");
    SceneObject& second = Make("second");
    tree.CopyInto(first);
    tree.CopyInto(second);
    EXPECT_EQ(first.transform.scale.Get(), 1.5f);
    EXPECT_NE(first.GetComponent<BoxCollider>(), nullptr);
    ASSERT_EQ(first.Children().size(), 1u);
    const SceneObject& lid = *first.Children()[0];
    EXPECT_EQ(lid.Name(), "lid");
    EXPECT_FALSE(lid.ActiveSelf());
    EXPECT_EQ(lid.transform.localPosition->y, 0.5f);
    ASSERT_EQ(lid.Children().size(), 1u);
    EXPECT_EQ(lid.Children()[0]->Name(), "lock");

    // Each copy's renderer shares the material and changes alone.
    Renderer* mine = first.GetComponentInChildren<Renderer>(true);
    // The lid is inactive in both copies, so the search has to include inactive objects to reach
    // the renderer.
    Renderer* theirs = second.GetComponentInChildren<Renderer>(true);
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(mine->sharedMaterials[0u], material);
    // Clearing acts on this copy's list alone: the other copy and the template's own renderer keep
    // their one entry.
    mine->sharedMaterials.Edit().clear();
    EXPECT_EQ(theirs->sharedMaterials.size(), 1u);
    EXPECT_EQ(renderer->sharedMaterials.size(), 1u);
}

} // namespace
} // namespace talemoot::engine
