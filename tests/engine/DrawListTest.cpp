/*
 * Checks what a DrawList gathers from a scene: shapes with a world matrix and colour, lights, the
 * scene's look, and the spheres that stand for particles. The tests edit objects in env.scene,
 * call Update and read the list. Two counters tell what an update did: Revision moves on when the
 * listed items differ, Gathers when the scene was walked. Sending points through an item's matrix
 * with Apply checks its position, turn and size together. Poses and particles also depend on the
 * scene's clock, which env.Frames moves on.
 */
#include "engine/DrawList.h"

#include "engine/Animator.h"
#include "engine/Light.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "support/TestEnvironment.h"

#include <cmath>
#include <gtest/gtest.h>

namespace talemoot::engine {
namespace {

// Two calls with the same colour give two distinct materials, which lets a test swap the material
// without changing what is drawn.
MaterialRef Colored(const char* name, Color color) {
    return std::make_shared<const Material>(Material{name, color});
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// The fourth coordinate is 1 so that the matrix's translation counts; with 0 only its turn and
// scale would act.
Vector3 Apply(const Matrix4& matrix, Vector3 point) {
    return Vector3(matrix * glm::vec4(point, 1));
}

// The fixture gives a test its own scene and two materials of different colours, so an item's
// colour tells which material slot it was drawn from.
struct DrawListTest : ::testing::Test {
    // A mesh renderer on a new object showing the mesh with the materials.
    MeshRenderer& Show(SceneObject& object, MeshRef mesh, Materials materials) {
        // The mesh sits on the filter and the materials on the renderer, so both components go on
        // the same object. The returned renderer is what a test later recolours or switches off.
        object.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.sharedMaterials = std::move(materials);
        return renderer;
    }

    testing::TestEnvironment env;
    MaterialRef oak = Colored("Oak", {0.55f, 0.38f, 0.22f, 1});
    MaterialRef iron = Colored("Iron", {0.45f, 0.46f, 0.48f, 1});
};

TEST_F(DrawListTest, APartIsPlacedByItsOffsetAndTurnAboutTheFootprintCentreThenByItsObject) {
    SceneObject& table = env.scene.Create<SceneObject>("table");
    SceneObject& chest = env.scene.Create<SceneObject>("chest");
    chest.SetParent(&table);
    table.transform = {{10, 0, 20}, 90, 2};
    chest.transform = {{1, 0.5f, 0}, 0, 1};
    auto mesh = std::make_shared<Mesh>();
    // A part lists its shape, size, offset, turn in degrees and material slot. The shape is one
    // unit across about its centre before sizing, so a local coordinate of 0.5 lies on a face.
    mesh->parts = {{PrimitiveShape::Box, {1, 0.5f, 2}, {1, 0.25f, 0}, 90, 0}};
    Show(chest, mesh, {oak});

    DrawList list;
    list.Update(env.scene);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.shape, PrimitiveShape::Box);
    EXPECT_EQ(item.color, oak->BaseColor());
    // The part's own turn takes its offset from east to south of the chest's origin, and its
    // long side (z) from north-south to east-west; then the chest goes through the table.
    ExpectNear(Apply(item.world, {0, 0, 0}), chest.TransformPoint({0, 0.25f, -1}));
    // Half of the length 2 is 1, and the quarter turn takes +z to +x, so the end of the long side
    // stands at x 1 while z stays at -1.
    ExpectNear(Apply(item.world, {0, 0, 0.5f}), chest.TransformPoint({1, 0.25f, -1}));
    // Half of the width 1 turns from +x to -z, giving -1 - 0.5 = -1.5. On the next line half of
    // the height 0.5 lifts the point from 0.25 to 0.5.
    ExpectNear(Apply(item.world, {0.5f, 0, 0}), chest.TransformPoint({0, 0.25f, -1.5f}));
    ExpectNear(Apply(item.world, {0, 0.5f, 0}), chest.TransformPoint({0, 0.5f, -1}));
}

TEST_F(DrawListTest, EachPartShowsItsSlotsColourAndOnlyWhatIsSwitchedOnIsListed) {
    auto chestMesh = std::make_shared<Mesh>();
    chestMesh->subMeshCount = 2;
    chestMesh->parts = {{PrimitiveShape::Box, {1.2f, 0.5f, 0.7f}, {0, 0.25f, 0}, 0, 0},
                        {PrimitiveShape::Cylinder, {0.1f, 0.5f, 0.1f}, {0.4f, 0.25f, 0}, 0, 1}};
    auto plain = std::make_shared<Mesh>();
    // With no parts, the shape comes from the primitive's name and its size from the bounds. The
    // unit point (0.5, 0.5, 0) then lands at 0.5 x 0.7 = 0.35 across and 0.5 + 0.5 = 1 up.
    plain->primitive = "#Cone";
    plain->bounds = {{0, 0.5f, 0}, {0.7f, 1, 0.7f}};

    SceneObject& chest = env.scene.Create<SceneObject>("chest");
    Show(chest, chestMesh, {oak, iron});
    SceneObject& rock = env.scene.Create<SceneObject>("rock");
    Show(rock, plain, {iron});
    SceneObject& noIron = env.scene.Create<SceneObject>("no iron");
    // The second slot has no material, so the cylinder is left out and only the box is listed.
    Show(noIron, chestMesh, {oak, nullptr});
    SceneObject& hidden = env.scene.Create<SceneObject>("hidden");
    Show(hidden, chestMesh, {oak, iron});
    hidden.SetActive(false);
    SceneObject& switchedOff = env.scene.Create<SceneObject>("switched off");
    Show(switchedOff, chestMesh, {oak, iron}).enabled = false;
    SceneObject& skinned = env.scene.Create<SceneObject>("skinned");
    // A skinned renderer holds its mesh itself, so this object needs no filter to be drawn.
    auto& skin = skinned.AddComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = plain;
    skin.sharedMaterials = {oak};
    // A line renderer has a material but puts no item on the list.
    env.scene.Create<SceneObject>("line").AddComponent<LineRenderer>().sharedMaterials = {oak};

    DrawList list;
    list.Update(env.scene);
    struct Expected {
        PrimitiveShape shape;
        Color color;
    };
    // Two items from the chest, then one each from the rock, the object without iron and the
    // skinned one, in the order the objects were created.
    const std::vector<Expected> expected = {{PrimitiveShape::Box, oak->BaseColor()},
                                            {PrimitiveShape::Cylinder, iron->BaseColor()},
                                            {PrimitiveShape::Cone, iron->BaseColor()},
                                            {PrimitiveShape::Box, oak->BaseColor()},
                                            {PrimitiveShape::Cone, oak->BaseColor()}};
    ASSERT_EQ(list.Items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.Items()[i].shape, expected[i].shape) << i;
        EXPECT_EQ(list.Items()[i].color, expected[i].color) << i;
    }
    // A mesh without parts fills its bounds.
    ExpectNear(Apply(list.Items()[2].world, {0.5f, 0.5f, 0}), {0.35f, 1, 0});
}

// An unchanged frame walks nothing; any change to what is drawn shows in the very next update.
TEST_F(DrawListTest, OnlyAnEditedSceneIsWalkedAgainAndEachChangeShowsInTheNextUpdate) {
    auto mesh = std::make_shared<Mesh>();
    mesh->parts = {{PrimitiveShape::Sphere, {1, 1, 1}, {0, 0.5f, 0}, 0, 0}};
    auto box = std::make_shared<Mesh>();
    box->parts = {{PrimitiveShape::Box, {1, 1, 1}, {0, 0.5f, 0}, 0, 0}};
    SceneObject& table = env.scene.Create<SceneObject>("table");
    SceneObject& ball = env.scene.Create<SceneObject>("ball");
    // The table has no renderer, so the ball is the only thing drawn at first, and edits to the
    // table test what a parent does to it.
    ball.SetParent(&table);
    MeshRenderer& renderer = Show(ball, mesh, {oak});
    MeshFilter& filter = *ball.GetComponent<MeshFilter>();
    DrawList list;
    list.Update(env.scene);
    std::uint64_t last = list.Revision();
    // The item is looked up afresh after an update, and only while something is listed, since
    // back() on an empty vector is undefined.
    const auto shownBall = [&]() -> const DrawItem& {
        return list.Items().back();
    };
    // The update after a change: whether the list moved on; an update after it walks nothing.
    const auto next = [&](const char* what, bool changed) {
        list.Update(env.scene);
        // The flag says whether the listed items differ, not whether the scene was touched. An
        // edit that ends in the same items must leave the revision alone.
        EXPECT_EQ(list.Revision() != last, changed) << what;
        last = list.Revision();
        // Nothing is edited between the two updates, so the second must leave the walk count where
        // the first put it.
        const std::uint64_t walks = list.Gathers();
        list.Update(env.scene);
        EXPECT_EQ(list.Gathers(), walks) << what << ": walked again unchanged";
    };

    next("nothing", false);
    ball.transform.localPosition = {3, 0, 0};
    next("moved", true);
    // The matrix is stored by columns: world[3] holds the translation, and world[0] shows where
    // the local x axis points.
    EXPECT_EQ(shownBall().world[3].x, 3);
    // Arithmetic on the field in place has to be noticed just as assignment is.
    ball.transform.localPosition += Vector3{0, 0, 2};
    next("moved in place", true);
    EXPECT_EQ(shownBall().world[3].z, 2);
    // The two moves before already brought the ball to (3, 0, 2), so the same value set again is
    // no change.
    ball.transform.localPosition = {3, 0, 2};
    next("put where it stands", false);
    ball.transform.yaw = 45;
    next("turned", true);
    EXPECT_NE(shownBall().world[0].z, 0);
    table.transform = {{0, 0, 5}, 0, 1};
    next("its holder moved", true);
    // The ball's own 2 plus the table's 5 puts it at z 7.
    EXPECT_GT(shownBall().world[3].z, 6);
    renderer.sharedMaterials = {iron};
    next("recoloured", true);
    EXPECT_EQ(shownBall().color, iron->BaseColor());
    renderer.sharedMaterials = {Colored("Iron again", iron->BaseColor())};
    next("another material of the same colour", false);
    filter.sharedMesh = box;
    next("another mesh", true);
    EXPECT_EQ(shownBall().shape, PrimitiveShape::Box);
    renderer.enabled = false;
    next("its renderer switched off", true);
    EXPECT_TRUE(list.Items().empty());
    renderer.enabled = true;
    next("its renderer back on", true);
    ball.SetActive(false);
    next("hidden", true);
    EXPECT_TRUE(list.Items().empty());
    next("still hidden", false);
    // The ball is on again but its holder is off, so it stays off the list: two edits, and the
    // items are as empty as before.
    table.SetActive(false);
    ball.SetActive(true);
    next("its holder hidden and the ball shown", false);
    table.SetActive(true);
    next("its holder shown", true);
    EXPECT_EQ(list.Items().size(), 1u);
    SceneObject& added = env.scene.Create<SceneObject>("added");
    Show(added, mesh, {oak});
    next("another added", true);
    EXPECT_EQ(list.Items().size(), 2u);
    // The filter and its mesh stay on the object; without a renderer they draw nothing.
    added.RemoveComponent(*added.GetComponent<MeshRenderer>());
    next("its renderer removed", true);
    EXPECT_EQ(list.Items().size(), 1u);
    ball.Destroy();
    // Destroy only marks the object, so the scene ticks before the update that must find it gone.
    env.scene.Tick();
    next("removed", true);
    EXPECT_TRUE(list.Items().empty());
}

TEST_F(DrawListTest, EachGroupListsItsOwnObjectsAndMovesOnAloneWhenOneOfThemChanges) {
    auto mesh = std::make_shared<Mesh>();
    mesh->parts = {{PrimitiveShape::Box, {1, 1, 1}, {0, 0.5f, 0}, 0, 0}};
    SceneObject& floor = env.scene.Create<SceneObject>("floor");
    SceneObject& chest = env.scene.Create<SceneObject>("chest");
    SceneObject& lid = env.scene.Create<SceneObject>("lid");
    SceneObject& hidden = env.scene.Create<SceneObject>("hidden");
    lid.SetParent(&chest);
    for (SceneObject* object : {&floor, &chest, &lid, &hidden}) {
        Show(*object, mesh, {oak});
    }
    // The lid goes with its chest; the hidden one is left out.
    const DrawList::Grouping grouping = [&](const SceneObject& object) -> std::optional<std::size_t> {
        if (&object == &hidden) {
            return std::nullopt;
        }
        return &object == &floor ? 0 : 1;
    };
    // The two groups are numbered 0 and 1, as the grouping returns them; an object for which it
    // returns no value is on neither list.
    DrawList list(2);
    list.Update(env.scene, grouping);
    EXPECT_EQ(list.Items(0).size(), 1u);
    EXPECT_EQ(list.Items(1).size(), 2u);
    // Both revisions are noted before the move, so the check can show that one group moved on and
    // the other did not.
    const std::uint64_t floors = list.Revision(0);
    const std::uint64_t things = list.Revision(1);

    chest.transform.localPosition = {2, 0, 0};
    list.Update(env.scene, grouping);
    EXPECT_EQ(list.Revision(0), floors);
    EXPECT_NE(list.Revision(1), things);
    // The lid itself was not edited: its x of 2 comes from the chest, and it stands second in the
    // group because it was created after it.
    EXPECT_EQ(list.Items(1)[1].world[3].x, 2) << "the lid moved with the chest";
}

TEST_F(DrawListTest, LightsAndTheSceneLookAreOnTheListWhileTheirObjectsAreOn) {
    SceneObject& sunObject = env.scene.Create<SceneObject>("Sun");
    auto& sun = sunObject.AddComponent<Light>();
    // Only the sun has its kind set; the lamp relies on the default, which must not be
    // directional.
    sun.kind = Light::Kind::directional;
    sun.rotationX = 65;
    sun.intensity = 0.6f;
    SceneObject& lamp = env.scene.Create<SceneObject>("Lamp");
    lamp.transform.localPosition = {3, 40, 2};
    auto& spot = lamp.AddComponent<Light>();
    spot.innerAngle = 25;
    spot.outerAngle = 60;
    SceneObject& world = env.scene.Create<SceneObject>("World");
    auto& environment = world.AddComponent<Environment>();
    environment.sky = "night";
    // Zero is a real setting here and has to arrive as zero, not be taken for a missing value.
    environment.ambientIntensity = 0;

    DrawList list;
    list.Update(env.scene);
    ASSERT_EQ(list.Lights().size(), 2u);
    EXPECT_TRUE(list.Lights()[0].directional);
    EXPECT_FLOAT_EQ(list.Lights()[0].rotation.x, 65);
    EXPECT_FLOAT_EQ(list.Lights()[0].intensity, 0.6f);
    EXPECT_FALSE(list.Lights()[1].directional);
    ExpectNear(list.Lights()[1].position, {3, 40, 2});
    EXPECT_FLOAT_EQ(list.Lights()[1].outerAngle, 60);
    EXPECT_EQ(list.Look().sky, "night");
    EXPECT_FLOAT_EQ(list.Look().ambientIntensity, 0);
    // Lights have a revision of their own, so a flicker can be told apart from a change to the
    // drawn shapes.
    const std::uint64_t revision = list.LightsRevision();
    list.Update(env.scene);
    EXPECT_EQ(list.LightsRevision(), revision) << "nothing changed";

    const std::uint64_t walks = list.Gathers();
    spot.intensity = 0.9f;
    list.Update(env.scene);
    EXPECT_EQ(list.LightsRevision(), revision + 1) << "a flicker";
    EXPECT_FLOAT_EQ(list.Lights()[1].intensity, 0.9f);
    EXPECT_EQ(list.Gathers(), walks) << "a light's own change needs no walk of the scene";
    // The light component itself stays as it was; switching its object off is enough to take it
    // from the list.
    lamp.SetActive(false);
    list.Update(env.scene);
    EXPECT_EQ(list.Lights().size(), 1u) << "a hidden light is not drawn";
}

} // namespace
} // namespace talemoot::engine

namespace talemoot::engine {
namespace {

TEST_F(DrawListTest, APoseMovesWhatItsAnimatorsObjectHoldsWhileTheClipPlaysAndIdleBringsItBack) {
    SceneObject& goblin = env.scene.Create<SceneObject>("goblin");
    SceneObject& arm = env.scene.Create<SceneObject>("arm");
    arm.SetParent(&goblin);
    // Turned by 90 the goblin faces +x, so what is ahead (+z) in its own space is +x in the scene.
    goblin.transform = {{3, 0, 4}, 90, 1};
    arm.transform = {{0, 1, 0}, 0, 1};
    auto mesh = std::make_shared<Mesh>();
    Show(arm, mesh, {oak});
    auto& animator = goblin.AddComponent<Animator>();
    // The clip's length, its pose and the trigger are matched by the one name "punch".
    animator.clipLengths = {{"punch", 0.5f}};
    // The pose moves 0.25 ahead and leans 90 degrees forwards about the feet. The arm's height of
    // 1 becomes a reach of 1, so its x is 3 + 0.25 + 1 = 4.25 and its height 0.
    animator.poses = {{"punch", {{0, 0, 0.25f}, 90}}};

    DrawList list;
    list.Update(env.scene);
    ASSERT_EQ(list.Items().size(), 1u);
    ExpectNear(Apply(list.Items()[0].world, {0, 0, 0}), {3, 1, 4});
    const auto idleRevision = list.Revision();

    animator.SetTrigger("punch");
    // The clip starts from the frame time handed over here, so it is still playing when the list
    // is updated at the same time.
    animator.Advance(env.scene.GetClock().FrameTime());
    list.Update(env.scene);
    // A quarter metre ahead (east, as the goblin faces), and the arm above the feet leant over
    // to stand a metre ahead of them.
    ExpectNear(Apply(list.Items()[0].world, {0, 0, 0}), {4.25f, 0, 4});
    EXPECT_GT(list.Revision(), idleRevision);

    // Once the clip's time is over the pose ends, whether or not the animator has been brought to idle.
    env.Frames(1, 0.5);
    list.Update(env.scene);
    ExpectNear(Apply(list.Items()[0].world, {0, 0, 0}), {3, 1, 4});
}

TEST_F(DrawListTest, AnEmitterWithAStartColourIsDrawnAsSmallSpheresInItsColoursInsideItsBox) {
    SceneObject& spark = env.scene.Create<SceneObject>("spark");
    spark.transform = {{10, 1, 10}, 0, 2};
    auto& particles = spark.AddComponent<ParticleSystem>();
    particles.emissionRate = 500;
    // The box has no height, so spheres start at the object's y of 1 and anything above that is
    // their rise. Doubled by the object, the width of 1 reaches from 9 to 11 in x and z.
    particles.shapeScale = {1, 0, 1};
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    particles.SetStartColor(red, blue);

    DrawList list;
    list.Update(env.scene);
    // This is a copy, because a later Update changes the list and the two are compared.
    const std::vector<DrawItem> items = list.Items();
    ASSERT_EQ(items.size(), 24u) << "a few at most, whatever the rate";
    for (const DrawItem& item : items) {
        EXPECT_EQ(item.shape, PrimitiveShape::Sphere);
        EXPECT_FLOAT_EQ(item.color.g, 0);
        // The mix runs in a straight line from red to blue, so the parts add up to 1, for example
        // 0.3 and 0.7.
        EXPECT_NEAR(item.color.r + item.color.b, 1, 1e-5) << "between the two colours";
        const Vector3 at = Apply(item.world, {0, 0, 0});
        // The box is a metre square scaled by the object to two, and the particles rise as they age.
        EXPECT_LE(std::abs(at.x - 10), 1.0001f);
        EXPECT_LE(std::abs(at.z - 10), 1.0001f);
        EXPECT_GE(at.y, 1);
        EXPECT_LE(at.y, 1.31f);
    }
    EXPECT_NE(items.front().color, items.back().color);

    // They move on with the clock, and stop with the effect.
    env.Frames(1, 0.25);
    list.Update(env.scene);
    EXPECT_NE(list.Items(), items);
    particles.Stop();
    list.Update(env.scene);
    EXPECT_TRUE(list.Items().empty());

    // An emitter without a start colour, like the fog's, is its owner's to show.
    particles.Play();
    // The emitter is playing again by now, so an empty list can only come from the missing colour
    // and not from the earlier stop.
    particles.startColor.reset();
    list.Update(env.scene);
    EXPECT_TRUE(list.Items().empty());
}

TEST_F(DrawListTest, AnEmitterOnAMeshShowsOnTheSurfaceOfItsSourcesBounds) {
    SceneObject& hero = env.scene.Create<SceneObject>("hero");
    hero.transform = {{5, 0, 5}, 0, 1};
    auto body = std::make_shared<Mesh>();
    // The half sizes are 0.25, 1 and 0.25 about a centre one metre above the feet, which is (5, 1,
    // 5) in the scene.
    body->bounds = {{0, 1, 0}, {0.5f, 2, 0.5f}};
    // Without materials the hero adds no item, so the list holds particle spheres alone.
    Show(hero, body, {});
    SceneObject& aura = env.scene.Create<SceneObject>("aura");
    // The aura stands far from the hero, so spheres placed by its own transform would miss the
    // body by about 95 metres in x and z.
    aura.transform = {{100, 0, 100}, 0, 1};
    auto& particles = aura.AddComponent<ParticleSystem>();
    particles.SetStartColor({0, 1, 0, 1});
    // Below the limit of 24 the number of spheres follows the rate, here 12.
    particles.emissionRate = 12;

    particles.shape = EmissionShape::mesh;
    DrawList list;
    list.Update(env.scene);
    EXPECT_TRUE(list.Items().empty()) << "no source, nothing to emit from";

    particles.shapeSource = ObjectHandle<SceneObject>(&hero);
    list.Update(env.scene);
    ASSERT_EQ(list.Items().size(), 12u);
    std::size_t outside = 0;
    for (const DrawItem& item : list.Items()) {
        EXPECT_EQ(item.color, (Color{0, 1, 0, 1}));
        const Vector3 at = Apply(item.world, {0, 0, 0});
        // On a shell 1.4 times the ellipsoid in the hero's bounds, risen by at most 0.3: around
        // the body, some outside it.
        const Vector3 d = at - Vector3{5, 1, 5};
        // This reads 1 at the body's widest ring and 1.4 x 1.4 = 1.96 at the shell's. Height is
        // left out, so points nearer the top or bottom of the shell read less.
        const float across = std::pow(d.x / 0.25f, 2.0f) + std::pow(d.z / 0.25f, 2.0f);
        EXPECT_LE(across, 1.96f + 1e-4f);
        EXPECT_LE(std::abs(d.y), 1.57f);
        outside += across > 1 ? 1 : 0;
    }
    // At least one sphere must stand clear of the body's sides.
    EXPECT_GT(outside, 0u);
}

} // namespace
} // namespace talemoot::engine
