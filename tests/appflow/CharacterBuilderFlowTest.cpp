// A player who has joined a game by its code makes a character in the builder with real input: a
// dwarf fighter whose rolls are dragged between abilities, placed beside the GM's character.
#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "integration/ClientProcess.h"
#include "integration/client/Words.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/DialogView.h"
#include "server/TestServer.h"
#include "sheets/creation/NewCharacterView.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;

// Runs one scenario at two window sizes against a local server, with a GM's client process on one
// side and the app's own window on the other. The GM's process signs up, creates the game and
// places a character; the window then joins and goes through the builder's pages in turn: race,
// class, stats, equipment, model and name. The pages must be taken in that order, since each
// confirm button leads to the next page and later numbers rest on earlier choices. The fixture's
// helpers turn paths and texts into scrolling, clicks and drags, and the result is checked on the
// board, in the GM's state and in the chat.
const std::string builderPanel = "Canvas/NewCharacterView/Panel/";
const std::string page = builderPanel + "Body/Viewport/Content/";
// The confirm and close buttons sit beside the body in the panel, so they do not scroll with the
// page.
const std::string pageButtons = builderPanel + "Buttons/";
const std::string createButton = "Canvas/PlayScreen/Board/CreateCharacter";

// The parameter is the window's size, which the window member reads as the fixture is built.
class CharacterBuilderFlow : public ::testing::TestWithParam<testing::ScreenSize> {
protected:
    // Runs before the members are destroyed, so the window can still print what it showed when the
    // test failed.
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    NewCharacterView& Builder() { return window.Object<NewCharacterView>(); }
    // Brings the page's widget into the scrolled body's view, as a user's scrolling would.
    void ScrollTo(const std::string& path) {
        // Both rectangles are measured again on each pass, because a scroll moves the widget. The
        // loop gives up after 60 steps without reporting it, so a widget that never fits whole
        // cannot hang the test.
        const std::string body = builderPanel + "Body";
        for (int i = 0; i < 60; ++i) {
            const QRect shown = window.PixelsOf(body);
            const QRect wanted = window.PixelsOf(path);
            if (wanted.bottom() <= shown.bottom() && wanted.top() >= shown.top()) {
                return;
            }
            // A widget above the view scrolls the body back and one below scrolls it on, 60 at a
            // time. The short run afterwards lets the layout move before the next measurement.
            window.app->canvas.Scroll(body, wanted.top() < shown.top() ? -60.0f : 60.0f);
            window.RunFor(30);
        }
    }
    bool Click(const std::string& path) {
        ScrollTo(path);
        return window.Click(path);
    }
    // Chooses by the option's text but presses by its position: the third option is the list's
    // Option2. Answers false when the path is no dropdown or the option is not offered, so the
    // calling ASSERT stops there.
    bool Pick(const std::string& dropdown, const std::string& option) {
        auto* widget = dynamic_cast<ui::Dropdown*>(window.app->canvas.Find(page + dropdown));
        if (widget == nullptr) {
            return false;
        }
        const auto& options = widget->Options();
        const auto at = std::ranges::find(options, option);
        if (at == options.end() || !Click(page + dropdown + "/Button")) {
            return false;
        }
        window.RunFor(50);
        // The order of the two conditions matters: the index is compared after the press, which
        // proves that the dropdown took the option and not just that the click landed.
        return Click(page + dropdown + "/List/Option" + std::to_string(at - options.begin())) &&
               widget->Index() == at - options.begin();
    }
    std::string Text(const std::string& path) const { return window.LabelText(page + path); }
    void Shot(const char* name) {
        // Gives the view time to settle before the grab. The picture is only saved; nothing is
        // compared with it.
        window.RunFor(300);
        window.Save(window.Grab(), QString::fromLatin1(name));
    }
    // A press on the item's middle, moved in steps to the point and released there.
    void DragTo(const std::string& path, QPoint to) {
        const QPoint from = window.PixelsOf(path).center();
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
        window.RunFor(50);
        for (int step = 1; step <= 8; ++step) {
            // Multiplying before dividing keeps the steps even and makes the eighth land exactly
            // on the target: a drag of 80 pixels moves 10 at a time.
            QTest::mouseMove(&window.view, from + (to - from) * step / 8);
            window.RunFor(30);
        }
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, to);
        window.RunFor(100);
    }
    // Whether a shown label of the tree holds the text.
    static bool ShowsText(const ui::Widget& widget, const std::string& text) {
        // Looks for a part of the text, not the whole, and skips labels that are hidden. The
        // search goes down through the children and ends at the first match.
        if (const auto* label = dynamic_cast<const ui::Label*>(&widget);
            label != nullptr && label->IsActiveInHierarchy() &&
            label->Text().find(text) != std::string::npos) {
            return true;
        }
        return std::ranges::any_of(widget.Children(),
                                   [&](const auto& child) { return ShowsText(*child, text); });
    }
    // Cut to the preview's area, so that a change elsewhere in the window cannot make two pictures
    // differ.
    QImage PreviewPixels() { return window.Grab().copy(window.PixelsOf(page + "Model/Preview")); }

    // The server must be declared first: the GM's process and the window take its port and origin
    // when they are built, and being destroyed in reverse order they are gone before it.
    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(CharacterBuilderFlow, APlayerMakesADwarfFighterWhoAppearsBesideTheGmsCharacter) {
    // The id is kept because the character placed below is given to this player.
    const std::string gmId = gm.Ok("signup gwen@example.com secret1");
    const std::vector<std::string> created = integration::Words(gm.Ok("create Crypt"));
    // The first word connects the GM to the game and the second is the code the player types, so
    // both must be there before they are indexed.
    ASSERT_EQ(created.size(), 2u);
    gm.Ok("connect " + created[0]);
    gm.Ok("draw 0 0 6 6 stone_floor:0:");
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"2,2","player_id":")j" +
        gmId + R"j("}])j");
    // Fixes the rolls before the builder first opens, so the later numbers are known. They go to
    // the abilities in order: 8 to Strength, 15 to Dexterity, 14 to Constitution.
    window.app->settings.SetString("rolls", "8,15,14,12,10,13");

    // The player signs up and joins with the code.
    ASSERT_TRUE(window.SignUpAs("piet@example.com"));
    ASSERT_TRUE(window.Click(games + "Actions/JoinGameButton"));
    ASSERT_TRUE(window.Type(joinGame + "CodeField", created[1]));
    ASSERT_TRUE(window.Click(joinGame + "Submit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(createButton); }, 20000));
    Shot("builder-way-in");

    // Opened, closed and opened again: the same rolls.
    ASSERT_TRUE(window.Click(createButton));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(page + "Race/RaceDropdown"); }));
    ASSERT_TRUE(Click(pageButtons + "Close"));
    ASSERT_TRUE(window.Click(createButton));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(page + "Race/RaceDropdown"); }));
    EXPECT_EQ(window.LabelText(page + "Stats/Dexterity/Roll/Label"), "15");

    ASSERT_TRUE(Pick("Race/RaceDropdown", "Dwarf"));
    EXPECT_EQ(Text("Race/Increase"), "+2 Con ");
    EXPECT_EQ(Text("Race/Speed"), "25ft");
    EXPECT_EQ(Builder().raceAbilities->Rows().size(), 5u);
    Shot("builder-race");
    ASSERT_TRUE(Click(pageButtons + "ChooseRace"));

    ASSERT_TRUE(Pick("Class/ClassDropdown", "Fighter"));
    EXPECT_EQ(Text("Class/InitialHP"), "10");
    EXPECT_EQ(Text("Class/LevelUpHP"), "1d10 (or 6)");
    // A dropdown's button shows its option and the mark that opens the list.
    EXPECT_EQ(window.LabelText(page + "Class/Skills/Skill0/Button/Label").rfind("Acrobatics ", 0), 0u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // label begins with the option and ignores the mark after it.
    EXPECT_EQ(window.LabelText(page + "Class/Skills/Skill1/Button/Label").rfind("Animal Handling ", 0), 0u);
    Shot("builder-class");
    ASSERT_TRUE(Pick("Class/Skills/Skill0", "Athletics"));
    // The dropdown itself accepts a skill already taken by the other one; the refusal comes when
    // the class is confirmed.
    ASSERT_TRUE(Pick("Class/Skills/Skill1", "Athletics"));
    ASSERT_TRUE(Click(pageButtons + "ChooseClass"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk); }));
    EXPECT_EQ(window.app->dialog.History().back(), "Can't choose skill twice: Athletics");
    Shot("builder-class-twice");
    ASSERT_TRUE(window.Click(dialogOk));
    ASSERT_TRUE(Pick("Class/Skills/Skill1", "Animal Handling"));
    ASSERT_TRUE(Click(pageButtons + "ChooseClass"));

    // The 15 dragged from Dexterity onto Strength.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(page + "Stats/Strength/Total"); }));
    ScrollTo(page + "Stats/Dexterity/Roll");
    // The drop lands on Strength's total, not on its roll, and the two rolls change places. Both
    // points are read from the current layout, so the page must not scroll between measuring and
    // releasing.
    DragTo(page + "Stats/Dexterity/Roll", window.PixelsOf(page + "Stats/Strength/Total").center());
    // The text is the race's bonus and then the sum. Modifiers are half the distance from 10,
    // rounded down: 15 gives +2, 8 gives -1, and Constitution's 14 + 2 = 16 gives +3.
    EXPECT_EQ(Text("Stats/Strength/Total"), "+0=15");
    EXPECT_EQ(Text("Stats/Strength/Modifier"), "+2");
    EXPECT_EQ(Text("Stats/Dexterity/Total"), "+0=8");
    EXPECT_EQ(Text("Stats/Dexterity/Modifier"), "-1");
    EXPECT_EQ(Text("Stats/Constitution/Total"), "+2=16");
    EXPECT_EQ(Text("Stats/Constitution/Modifier"), "+3");
    Shot("builder-stats");
    ASSERT_TRUE(Click(pageButtons + "ChooseStats"));

    ASSERT_TRUE(Pick("Equipment/Choices/Choice", "leather armor,longbow,quiver"));
    Shot("builder-equipment");
    ASSERT_TRUE(Click(pageButtons + "ChooseStartingEquipment"));

    // The preview shows in its area and turns with a drag; next comes round to the first model.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(page + "Model/Preview"); }));
    ScrollTo(page + "Model/Preview");
    window.RunFor(300);
    const QImage before = PreviewPixels();
    EXPECT_TRUE(testing::NotUniform(before, before.rect()));
    Shot("builder-model");
    const QRect area = window.PixelsOf(page + "Model/Preview");
    // From the middle, a third of the height further down ends at five sixths of it, so the
    // release is still inside the preview.
    DragTo(page + "Model/Preview", area.center() + QPoint(0, area.height() / 3));
    window.RunFor(300);
    EXPECT_NE(PreviewPixels(), before);
    const std::string first = Builder().SelectedModel()->model;
    const std::size_t models = Builder().modelTemplates.size();
    // One press for each model, so with four models the fourth press must bring back the first.
    for (std::size_t i = 0; i < models; ++i) {
        ASSERT_TRUE(Click(page + "Model/Buttons/Next"));
    }
    EXPECT_EQ(Builder().SelectedModel()->model, first);
    ASSERT_TRUE(Click(pageButtons + "ChooseModel"));

    // A dwarf's name, with the gender toggles; the proposal edited before it is taken.
    const std::string generator = "Canvas/NameGeneratorView/Panel/";
    ASSERT_TRUE(Click(page + "Name/GenerateName"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(generator + "Content/Preview"); }));
    EXPECT_EQ(window.LabelText(generator + "Content/Type/Button/Label").rfind("Dwarf ", 0), 0u);
    EXPECT_TRUE(window.Shows(generator + "Content/Gender/Male/Toggle"));
    Shot("builder-name-generator");
    ASSERT_TRUE(window.Click(generator + "Content/Preview"));
    window.Key(Qt::Key_End);
    window.RunFor(50);
    // The length is read once before the loop, since the text shrinks with each press. The cursor
    // was put at the end so that Backspace reaches all of it.
    const std::size_t proposed = window.LabelText(generator + "Content/Preview").size();
    for (std::size_t i = 0; i < proposed; ++i) {
        window.Key(Qt::Key_Backspace);
        window.RunFor(20);
    }
    ASSERT_TRUE(window.RunUntil([&] { return window.LabelText(generator + "Content/Preview").empty(); }));
    ASSERT_TRUE(window.Type(generator + "Content/Preview", "Flintwise"));
    ASSERT_EQ(window.LabelText(generator + "Content/Preview"), "Flintwise");
    ASSERT_TRUE(window.Click(generator + "Buttons/Use"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(generator + "Content/Preview"); }));
    EXPECT_EQ(window.LabelText(page + "Name/NameField"), "Flintwise");
    Shot("builder-name");
    ASSERT_TRUE(Click(pageButtons + "Create"));

    // Beside the GM's character, on every device, announced in the chat.
    PlayerCharacter* made = nullptr;
    // The search repeats until the new character has arrived in the window's own models. The
    // assertion ends the test otherwise, so the pointer is set in all that follows.
    ASSERT_TRUE(window.RunUntil([&] {
        for (PlayerCharacter* each : window.Object<ModelManager>().PlayerCharacters()) {
            if (each->Name() == "Flintwise") {
                made = each;
            }
        }
        return made != nullptr;
    }));
    const engine::Vector2Int square = made->PositionInt();
    // One of the eight squares around the GM's character at (2, 2): (3, 1) passes, while (4, 2)
    // and (2, 2) itself fail.
    EXPECT_LE(std::abs(square.x - 2), 1);
    EXPECT_LE(std::abs(square.y - 2), 1);
    EXPECT_NE(square, (engine::Vector2Int{2, 2}));
    EXPECT_FALSE(window.Shows(createButton));
    EXPECT_FALSE(window.Shows(page + "Name/NameField"));
    window.RunFor(500);
    const QImage board = window.Grab();
    window.Save(board, QStringLiteral("builder-board"));
    EXPECT_TRUE(window.InBoardView(board, made->WorldPosition()));

    // Asked of the GM's process, so the values have travelled from the player's window to another
    // device. A missing field reads as empty text and fails its own expectation.
    const nlohmann::json state = nlohmann::json::parse(gm.Ok("state " + made->id));
    EXPECT_EQ(state.value("race", ""), "Dwarf");
    // The fighter's 10 plus the Constitution modifier of 3, so this also depends on the race's
    // bonus having been counted.
    EXPECT_EQ(state.value("hpMax", ""), "13");
    const std::string proficiencies = state.value("proficiencies", "");
    for (const char* wanted :
         {"athletics", "animal handling", "battleaxe", "handaxe", "light hammer", "warhammer"}) {
        // The two skills were picked on the class page; the four weapons were never picked and
        // must come with the character.
        EXPECT_NE(proficiencies.find(wanted), std::string::npos) << wanted << " in " << proficiencies;
    }
    // The chat line the app shows for it.
    ASSERT_TRUE(window.RunUntil([&] {
        // The label's text keeps its tags, so they are part of what is searched for. On a failure
        // the GM's chat is printed, which tells a line that was never sent from one that was not
        // shown.
        return ShowsText(window.app->canvas, "<b>Flintwise</b> has appeared.");
    })) << ::testing::PrintToString(gm.Call("chat").lines);
}

// The last argument names each run after its size, so a failure tells which layout it belongs to.
INSTANTIATE_TEST_SUITE_P(Sizes, CharacterBuilderFlow,
                         ::testing::Values(testing::ScreenSize{390, 844}, testing::ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
