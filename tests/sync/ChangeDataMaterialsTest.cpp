/*
 * Stores groups of materials as text in a record and reads them back by way of the material
 * manager, comparing names, colours and the number of groups and members.
 */
#include "board/MaterialManager.h"
#include "support/LogScene.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;

TEST(ChangeDataMaterialsTest, MaterialsAreWrittenPerMeshAndReadBackThroughTheCatalogue) {
    LogScene scene;
    scene.env.scene.Create<MaterialManager>(LogScene::Catalogue().materials);
    // The " (Instance)" ending is dropped when written, so the name read back is "Oak".
    const auto oak = std::make_shared<const engine::Material>(
        engine::Material{"Oak (Instance)", engine::Color{0.5f, 0.25f, 0, 1}});
    const auto plain = std::make_shared<const engine::Material>(engine::Material{"Chalk", std::nullopt});

    ChangeData record;
    // Groups are joined by ";;" and members by ";". The empty middle group therefore leaves
    // ";;;;", the null entry is skipped, and Chalk, having no colour, is written as 1,1,1.
    record.Set("materials", std::optional(std::vector<engine::Materials>{{oak, plain}, {}, {nullptr, oak}}));
    EXPECT_EQ(record.Get("materials"), "Oak,0.5,0.25,0;Chalk,1,1,1;;;;Oak,0.5,0.25,0");
    const auto read = record.GetMaterials("materials");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0][0]->name, "Oak");
    EXPECT_EQ((*read)[0][0]->BaseColor(), (engine::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_TRUE((*read)[1].empty());
    EXPECT_EQ((*read)[2].size(), 1u);

    record.Set("materials", std::optional(std::vector<engine::Materials>{}));
    EXPECT_EQ(record.Get("materials"), "none");
    EXPECT_EQ(record.GetMaterials("materials"), std::vector<engine::Materials>{});
    // One renderer without materials keeps its empty group.
    record.Set("materials", std::optional(std::vector<engine::Materials>{{}}));
    EXPECT_EQ(record.GetMaterials("materials"), std::vector<engine::Materials>{{}});
    // An absent optional removes the key, whereas the empty list above was stored as "none".
    record.Set("materials", std::optional<std::vector<engine::Materials>>());
    EXPECT_EQ(record.GetProp("materials"), nullptr);
    EXPECT_EQ(record.GetMaterials("materials"), std::nullopt);
}

} // namespace
} // namespace talemoot
