/*
 * Checks how a cloud's size property, one side of a square, reaches its footprint, particle
 * emission, collider and drawn mesh, and how it is saved again. One test uses the catalogue's
 * complete fog cloud, the other a bare object without the child components. Sizes arrive as text
 * through UpdateProperties, and refused ones show up in the reports.
 */
#include "rules/FogCloudArea.h"

#include "engine/Collider.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "support/LogScene.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

using testing::LogScene;

TEST(FogCloudAreaTest, TheCloudsSizeSetsItsFootprintItsColliderAndItsParticlesBySquare) {
    LogScene scene;
    const ModelTemplate& fog = *LogScene::Catalogue().Find("fog cloud");
    // The cast to a reference throws if the catalogue's model is of another type, which ends the
    // test here.
    auto& cloud = dynamic_cast<FogCloudArea&>(fog.Make(scene.env.scene));
    EXPECT_EQ(cloud.particlesPerSize, 4);
    auto* particles = cloud.GetComponentInChildren<engine::ParticleSystem>();
    auto* collider = cloud.GetComponentInChildren<engine::BoxCollider>();
    ASSERT_TRUE(particles && collider);

    cloud.UpdateProperties(testing::WithText("cloudSize", "4"));
    EXPECT_EQ(cloud.sizeVector, engine::Vector2Int(4, 4));
    // Emission follows the area: side 4 covers 16 squares, and at 4 particles each the rate is 64.
    EXPECT_EQ(particles->emissionRate, 16 * cloud.particlesPerSize);
    EXPECT_EQ(particles->shapeScale, engine::Vector3(4 * 1.524f, 0, 4 * 1.524f));
    EXPECT_EQ(collider->size, engine::Vector3(4 * 1.524f, 3, 4 * 1.524f)) << "its height stays";
    EXPECT_EQ(cloud.Save().Get("cloudSize"), "4");
    // The bank is drawn at the cloud's size, not the template's 8 squares, and the entity keeps
    // its own scale.
    auto* bank = cloud.GetComponentInChildren<engine::MeshFilter>();
    ASSERT_NE(bank, nullptr);
    // Reads scale and mesh bounds afresh on each call, so the same lambda measures the bank again
    // after the size changes.
    const auto DrawnSide = [&] {
        return bank->Object().transform.scale * bank->sharedMesh.Get()->bounds.size.x;
    };
    EXPECT_FLOAT_EQ(DrawnSide(), 4 * 1.524f);
    cloud.UpdateProperties(testing::WithText("cloudSize", "16"));
    EXPECT_FLOAT_EQ(DrawnSide(), 16 * 1.524f);
    EXPECT_EQ(cloud.Scale(), 1);
    // Back to 4, so that the refused sizes below can be seen to leave the last good size in place.
    cloud.UpdateProperties(testing::WithText("cloudSize", "4"));

    for (const char* size : {"0", "201"}) {
        cloud.UpdateProperties(testing::WithText("cloudSize", size));
        EXPECT_EQ(cloud.sizeVector, engine::Vector2Int(4, 4)) << size;
        EXPECT_EQ(scene.env.Reports().back(), "invalid cloudSize for Fog Cloud: " + std::string(size));
    }
    // The largest size accepted, one below the refused 201: 200 * 200 * 4 gives 160000.
    cloud.UpdateProperties(testing::WithText("cloudSize", "200"));
    EXPECT_EQ(particles->emissionRate, 200 * 200 * cloud.particlesPerSize);
}

TEST(FogCloudAreaTest, ACloudWithoutParticlesOrColliderReportsItAndKeepsItsSize) {
    LogScene scene;
    auto& cloud = scene.env.scene.Create<FogCloudArea>("bare cloud");
    cloud.UpdateProperties(testing::WithText("cloudSize", "3"));
    EXPECT_EQ(cloud.Save().Get("cloudSize"), "3");
    EXPECT_TRUE(scene.Reported("No particle system found for fogcloud"));
    EXPECT_TRUE(scene.Reported("No collider found for fogcloud"));
}

} // namespace
} // namespace talemoot
