// The colour chooser with real input: a player recolours their character from the details panel,
// sees the model change in the chooser's preview, cancels, then picks red and confirms, and the
// board draws the character in red once the record has come back; in another game the builder's
// colours button gives a new character its colour. At a phone's and a tablet's size, with a
// screenshot of each of the chooser's tabs.
#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "engine/DrawList.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "integration/client/Words.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "server/TestServer.h"
#include "sheets/colours/ColorChooser.h"
#include "sheets/creation/NewCharacterView.h"
#include "ui/Widget.h"
#include "util/StringExtensions.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;

const std::string chooserPanel = "Canvas/ColorChooser/Panel/";
const std::string chooserContent = chooserPanel + "Body/Viewport/Content/";
const std::string chooserButtons = chooserPanel + "Buttons/";
// The pure colour of the first hue row: the grid's second row, in its middle.
const std::string redSwatch = chooserContent + "SwatchesSection/Row#2/Swatch#5";
const std::string sheet = "Canvas/PlayScreen/BottomPanel/Sheet/";
const std::string details = sheet + "Panels/Details/DetailsView/Content/";
const std::string editColors = details + "Scroll/Viewport/Content/Pages/Basic/Colors/EditColors";
constexpr const char* heroId = "100000001";
constexpr engine::Color red{1, 0, 0, 1};

// The colour of each material of a "materials" value: one list per mesh.
std::vector<std::vector<engine::Color>> ColoursOf(const std::string& materials) {
    std::vector<std::vector<engine::Color>> meshes;
    if (materials.empty()) {
        return meshes;
    }
    for (const std::string& group : StringExtensions::Split(materials, ";;")) {
        auto& mesh = meshes.emplace_back();
        for (const std::string& material : StringExtensions::Split(group, ";")) {
            const std::vector<std::string> parts = StringExtensions::Split(material, ",");
            if (parts.size() != 4) {
                ADD_FAILURE() << "not a material: " << material;
                continue;
            }
            mesh.push_back({std::stof(parts[1]), std::stof(parts[2]), std::stof(parts[3]), 1});
        }
    }
    return meshes;
}

// Whether the colours match to the precision the encoding writes them with.
bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.005f && std::abs(a.g - b.g) < 0.005f && std::abs(a.b - b.b) < 0.005f;
}

class ColorChooserFlow : public ::testing::TestWithParam<testing::ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    ColorChooser& Chooser() const { return window.Object<ColorChooser>(); }
    Entity* Hero() const { return window.Object<ModelManager>().GetEntity(heroId); }
    engine::Color Catalogue(const std::string& material) const {
        return window.Object<MaterialManager>().Get(material)->BaseColor();
    }
    // The GM floors the map and places the player's character; the app signs in as the player.
    void Furnish(bool withCharacter) {
        const integration::TwoPlayers ids = integration::BothInOneGame(gm, player, "Crypt");
        gm.Ok("draw 0 0 6 6 stone_floor:0:");
        if (withCharacter) {
            gm.Ok(
                R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"2,2",)j"
                R"j("name":"Tamsin","strength":"10","player_id":")j" +
                ids.playerId + R"j("}])j");
        }
        player.Ok("quit");
        ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
        if (withCharacter) {
            ASSERT_TRUE(window.RunUntil([&] { return Hero() != nullptr; }));
        }
        window.RunFor(500);
    }
    void Shot(const char* name) {
        window.RunFor(300);
        window.Save(window.Grab(), QString::fromLatin1(name));
    }
    bool ClickInChooser(const std::string& path) {
        window.ScrollIntoView(chooserPanel + "Body", path);
        return window.Click(path);
    }
    // How many pixels of the rectangle are plainly red under any light.
    static int RedPixels(const QImage& grab, const QRect& rect) {
        int count = 0;
        const QRect inside = rect.intersected(grab.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor pixel = grab.pixelColor(x, y);
                if (pixel.redF() > 0.35 && pixel.greenF() < 0.4 * pixel.redF() &&
                    pixel.blueF() < 0.4 * pixel.redF()) {
                    ++count;
                }
            }
        }
        return count;
    }
    // The board's parts in red within half a square of the character.
    int RedPartsAtHero() const {
        int count = 0;
        const engine::Vector3 at = Hero()->WorldPosition();
        for (std::size_t group = 0; group < 4; ++group) {
            for (const engine::DrawItem& item : window.board->List().Items(group)) {
                const auto place = item.world[3];
                if (item.color == red && std::abs(place.x - at.x) < 0.5f && std::abs(place.z - at.z) < 0.5f) {
                    ++count;
                }
            }
        }
        return count;
    }
    QImage PreviewPixels() { return window.Grab().copy(window.PixelsOf(chooserContent + "Preview")); }
    bool OpenChooserOnHero() {
        if (!window.Shows(editColors)) {
            window.Tap(window.PointOf(Hero()->WorldPosition()));
            window.RunFor(300);
            if (!window.Shows(editColors) && !window.Click(sheet + "Tabs/Details")) {
                return false;
            }
        }
        if (!window.RunUntil([&] { return window.Item(editColors) != nullptr; })) {
            return false;
        }
        window.ScrollIntoView(details + "Scroll", editColors);
        return window.Click(editColors) && window.RunUntil([&] { return window.Shows(redSwatch); });
    }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    integration::ClientProcess player{"piet", server.Port()};
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(ColorChooserFlow, APlayerPreviewsRedCancelsThenConfirmsItAndTheBoardDrawsIt) {
    ASSERT_NO_FATAL_FAILURE(Furnish(true));
    const engine::Color cloth = Catalogue("FineCloth");
    ASSERT_EQ(Hero()->Materials().at(0).at(0)->BaseColor(), cloth);
    window.RunFor(300);
    EXPECT_EQ(RedPartsAtHero(), 0);

    // The chooser opens on the character, shown in its preview.
    ASSERT_TRUE(OpenChooserOnHero());
    EXPECT_EQ(Chooser().Model(), Hero());
    window.RunFor(300);
    const QImage preview = PreviewPixels();
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(testing::NotUniform(preview, preview.rect())) << "the model shows in the preview";
    Shot("chooser-swatches");
    ASSERT_TRUE(ClickInChooser(chooserContent + "Tabs/Sliders"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(chooserContent + "SlidersSection/Hue"); }));
    EXPECT_FALSE(window.Shows(redSwatch));
    Shot("chooser-sliders");
    ASSERT_TRUE(ClickInChooser(chooserContent + "Tabs/Textures"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(chooserContent + "TexturesSection/Texture"); }));
    Shot("chooser-textures");
    ASSERT_TRUE(ClickInChooser(chooserContent + "Tabs/Swatches"));

    // A red swatch turns the model red in the preview, and nothing is sent.
    ASSERT_TRUE(ClickInChooser(redSwatch));
    EXPECT_EQ(Hero()->Materials().at(0).at(0)->BaseColor(), red);
    window.ScrollIntoView(chooserPanel + "Body", chooserContent + "Preview");
    window.RunFor(300);
    const QImage redPreview = PreviewPixels();
    EXPECT_GT(RedPixels(redPreview, redPreview.rect()), RedPixels(preview, preview.rect()) + 50);
    Shot("chooser-red");

    // Cancel puts the character back as it was.
    ASSERT_TRUE(window.Click(chooserButtons + "Cancel"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(chooserButtons + "Ok"); }));
    EXPECT_EQ(Hero()->Materials().at(0).at(0)->BaseColor(), cloth);
    const nlohmann::json unchanged = nlohmann::json::parse(gm.Ok(std::string("state ") + heroId));
    EXPECT_EQ(unchanged.value("materials", "").find("1,0,0"), std::string::npos) << unchanged.dump();

    // Red again and OK: the GM's device gets the new materials, and the board draws them.
    ASSERT_TRUE(OpenChooserOnHero());
    ASSERT_TRUE(ClickInChooser(redSwatch));
    ASSERT_TRUE(window.Click(chooserButtons + "Ok"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(chooserButtons + "Ok"); }));
    std::string materials;
    ASSERT_TRUE(window.RunUntil([&] {
        materials = nlohmann::json::parse(gm.Ok(std::string("state ") + heroId)).value("materials", "");
        const std::vector<std::vector<engine::Color>> now = ColoursOf(materials);
        return !now.empty() && !now[0].empty() && Near(now[0][0], red);
    })) << materials;
    const std::vector<std::vector<engine::Color>> sent = ColoursOf(materials);
    ASSERT_FALSE(sent.empty());
    ASSERT_FALSE(sent[0].empty());
    EXPECT_TRUE(Near(sent[0][0], red)) << materials;
    ASSERT_EQ(sent.size(), Hero()->Materials().size()) << materials;
    EXPECT_TRUE(Near(sent.back().back(), Catalogue("Token")))
        << "the other materials unchanged: " << materials;
    ASSERT_TRUE(window.RunUntil([&] { return Hero()->Materials().at(0).at(0)->BaseColor() == red; }));
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("chooser-board"));
    // Seen from above the active marker covers the body's top: the board's own list of what it
    // draws holds the body in red where the character stands.
    EXPECT_EQ(RedPartsAtHero(), 1);
}

TEST_P(ColorChooserFlow, TheBuildersColoursButtonGivesTheNewCharacterItsColour) {
    ASSERT_NO_FATAL_FAILURE(Furnish(false));
    const std::string builder = "Canvas/NewCharacterView/Panel/";
    const std::string page = builder + "Body/Viewport/Content/";
    const auto click = [&](const std::string& path) {
        window.ScrollIntoView(builder + "Body", path);
        return window.Click(path);
    };
    ASSERT_TRUE(window.Click("Canvas/PlayScreen/Board/CreateCharacter"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(page + "Race/RaceDropdown"); }));
    for (const char* next : {"ChooseRace", "ChooseClass", "ChooseStats", "ChooseStartingEquipment"}) {
        ASSERT_TRUE(click(builder + "Buttons/" + next)) << next;
        window.RunFor(100);
    }
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(page + "Model/Buttons/EditColors"); }));
    ASSERT_TRUE(click(page + "Model/Buttons/EditColors"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(redSwatch); }));
    NewCharacterView& view = window.Object<NewCharacterView>();
    EXPECT_EQ(Chooser().Model(), view.previewEntity.Get());
    window.RunFor(100);
    EXPECT_EQ(window.Object<CameraManager>().previewCamera.viewport, Chooser().previewArea->GetRect())
        << "the preview shows in the chooser, not in the builder under it";
    const auto mesh = static_cast<std::size_t>(Chooser().currentMesh);
    const auto index = static_cast<std::size_t>(Chooser().currentIndex);
    Shot("chooser-builder");
    ASSERT_TRUE(ClickInChooser(redSwatch));
    ASSERT_TRUE(window.Click(chooserButtons + "Ok"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(chooserButtons + "Ok"); }));
    EXPECT_TRUE(window.Shows(page + "Model/Preview")) << "the builder's preview stays";
    Shot("chooser-builder-ok");

    ASSERT_TRUE(click(builder + "Buttons/ChooseModel"));
    ASSERT_TRUE(window.Type(page + "Name/NameField", "Flintwise"));
    ASSERT_TRUE(click(builder + "Buttons/Create"));
    // The game had no character before: the one that comes is the new one.
    PlayerCharacter* made = nullptr;
    ASSERT_TRUE(window.RunUntil([&] {
        const auto characters = window.Object<ModelManager>().PlayerCharacters();
        made = characters.empty() ? nullptr : characters.front();
        return made != nullptr;
    }));
    EXPECT_EQ(made->Name(), "Flintwise");
    const nlohmann::json state = nlohmann::json::parse(gm.Ok("state " + made->id));
    const std::vector<std::vector<engine::Color>> colours = ColoursOf(state.value("materials", ""));
    ASSERT_GT(colours.size(), mesh) << state.dump();
    ASSERT_GT(colours[mesh].size(), index) << state.dump();
    EXPECT_TRUE(Near(colours[mesh][index], red)) << state.dump();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ColorChooserFlow,
                         ::testing::Values(testing::ScreenSize{390, 844}, testing::ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
