/*
 * Turns material texts into groups of materials, one group per mesh, and compares names, colours
 * and reports with what is expected. A text either lists names with three colour numbers or only
 * names, and the manager looks the names up among the materials it was created with. Further tests
 * check that a text read before gives the same object again, that recolouring leaves the
 * catalogue's material alone, and that a texture is carried over to the recoloured one.
 */
#include "board/MaterialManager.h"

#include "support/LogScene.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;

// Each material as name:r,g,b,a; "-" for an empty slot.
std::vector<std::vector<std::string>> Described(const std::vector<engine::Materials>& groups) {
    // Plain text lets whole nested results be compared at once and makes a failed case readable.
    std::vector<std::vector<std::string>> described;
    for (const auto& group : groups) {
        auto& names = described.emplace_back();
        for (const auto& material : group) {
            if (!material) {
                names.push_back("-");
                continue;
            }
            const engine::Color c = material->BaseColor();
            names.push_back(material->name + ":" + NumberText::Format(c.r) + "," + NumberText::Format(c.g) +
                            "," + NumberText::Format(c.b) + "," + NumberText::Format(c.a));
        }
    }
    return described;
}

class MaterialManagerTest : public ::testing::Test {
protected:
    LogScene scene;
    // Created in the fixture's scene from the catalogue's materials, so the scene has to be
    // declared first.
    MaterialManager& materials = scene.env.scene.Create<MaterialManager>(LogScene::Catalogue().materials);
};

TEST_F(MaterialManagerTest, AMaterialsTextGivesAGroupPerMeshInEitherForm) {
    using Groups = std::vector<std::vector<std::string>>;
    struct Case {
        const char* text;
        Groups groups;
        std::vector<std::string> reports;
    };
    // A double semicolon parts the meshes, and one at the end gives an empty last group. Alpha is
    // not in the text: Glass comes out at 0.6 and Oak at 1. An unreadable number becomes 1 while
    // its neighbours stay, so x,0.2,0.3 gives 1,0.2,0.3; too few numbers give white. Moss is
    // unknown, and fails only when it has no colours of its own.
    const std::vector<Case> cases{
        {"Oak,0.1,0.2,0.3;Iron,1,1,1;;Glass,0,0,1",
         {{"Oak:0.1,0.2,0.3,1", "Iron:1,1,1,1"}, {"Glass:0,0,1,0.6"}},
         {}},
        {"Oak,0.5,0.5,0.5;;", {{"Oak:0.5,0.5,0.5,1"}, {}}, {}},
        {"Oak,Iron;;Stone",
         {{"Oak:0.55,0.38,0.22,1", "Iron:0.45,0.46,0.48,1"}, {"Stone:0.5,0.5,0.48,1"}},
         {}},
        {"Moss", {{"-"}}, {"texture not found: Moss"}},
        {"Moss,0.1,0.2,0.3;Oak,x,0.2,0.3",
         {{"Moss:0.1,0.2,0.3,1", "Oak:1,0.2,0.3,1"}},
         {"mat string error parsing float: x"}},
        {"Oak,0.1,0.2;Iron,1,1,1",
         {{"Oak:1,1,1,1", "Iron:1,1,1,1"}},
         {"mat string did not include colors: Oak,0.1,0.2"}},
    };
    for (const Case& c : cases) {
        // Reports pile up over the cases, so only those added since this count belong to the
        // current one.
        const std::size_t before = scene.env.Reports().size();
        EXPECT_EQ(Described(materials.LoadMaterials(c.text)), c.groups) << c.text;
        // Kept in one variable so that both ends of the range below come from the same list.
        const auto reports = scene.env.Reports();
        EXPECT_EQ(
            std::vector<std::string>(reports.begin() + static_cast<std::ptrdiff_t>(before), reports.end()),
            c.reports)
            << c.text;
    }
}

TEST_F(MaterialManagerTest, EachTextIsReadOnceAndTheCatalogueKeepsItsOwnMaterials) {
    const engine::MaterialRef first = materials.Get("Oak,0.1,0.2,0.3");
    EXPECT_EQ(materials.Get("Oak,0.1,0.2,0.3"), first);
    EXPECT_NE(materials.Get("Oak,0.1,0.2,0.4"), first);
    EXPECT_EQ(materials.Get("Oak")->BaseColor(), (engine::Color{0.55f, 0.38f, 0.22f, 1}));
    // The second request for an unknown name adds no report, so a failed lookup is remembered too.
    materials.Get("Moss");
    materials.Get("Moss");
    EXPECT_EQ(scene.env.Reports(), std::vector<std::string>{"texture not found: Moss"});
    EXPECT_EQ(materials.invisible->name, "Invisible");
    EXPECT_EQ(materials.invisible->BaseColor().a, 0.3f);
}

TEST(MaterialCatalogueTest, TwoMaterialsOfOneNameAreWarnedOfAndTheFirstIsKept) {
    LogScene scene;
    const auto red =
        std::make_shared<const engine::Material>(engine::Material{"Paint", engine::Color{1, 0, 0, 1}});
    const auto blue =
        std::make_shared<const engine::Material>(engine::Material{"Paint", engine::Color{0, 0, 1, 1}});
    // Both names are equal and only the colours differ, so comparing with the red pointer shows
    // which one was kept.
    auto& twice = scene.env.scene.Create<MaterialManager>(std::vector<engine::MaterialRef>{red, blue});
    EXPECT_TRUE(scene.env.Logged("Textures don't have unique names", platform::LogKind::warning));
    EXPECT_EQ(twice.Get("Paint"), red);
}

} // namespace
} // namespace talemoot

namespace talemoot {
namespace {

TEST(MaterialManagerTextureTest, ARecolouredTexturedMaterialKeepsItsTexture) {
    testing::LogScene scene;
    MaterialManager& materials =
        scene.env.scene.Create<MaterialManager>(testing::LogScene::Catalogue().materials);
    const engine::MaterialRef planks = materials.Get("Boards");
    ASSERT_TRUE(planks && planks->mainTexture);
    const engine::MaterialRef red = materials.Get("Boards,1,0,0");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->BaseColor(), (engine::Color{1, 0, 0, 1}));
    // The two materials share one texture object; only the colour is new.
    EXPECT_EQ(red->mainTexture, planks->mainTexture);
    EXPECT_FALSE(materials.Get("Oak,1,0,0")->mainTexture);
}

} // namespace
} // namespace talemoot
