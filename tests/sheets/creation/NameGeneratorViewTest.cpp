/*
 * Opens the name dialog on a canvas and checks which kind of name it proposes, how the user
 * changes the proposal, and when a name reaches the caller. The fixture puts a generator with
 * one-word lists into the scene, so proposals are predictable and can be compared as literals.
 * Tests open the dialog through the static ChooseName, act on its controls or on the session, and
 * let a frame pass before they look. Names handed over gather in one list, which shows a missing
 * call as well as a repeated one.
 */
#include "sheets/creation/NameGeneratorView.h"

#include "board/generators/NameGenerator.h"
#include "rules/Race.h"
#include "screens/common/LabeledToggle.h"
#include "support/LogScene.h"
#include "support/OneWordLists.h"
#include "support/PhoneCanvas.h"
#include "ui/Dropdown.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using Type = NameGeneratorView::GeneratorType;
constexpr std::string_view root = "Canvas/NameGeneratorView/";
constexpr std::string_view content = "Canvas/NameGeneratorView/Panel/Content/";

class NameGeneratorViewTest : public ::testing::Test {
protected:
    NameGeneratorViewTest() {
        scene.env.scene.Create<NameGenerator>(testing::OneWordLists());
        view.AttachView(phone.canvas);
        scene.Frames(1);
    }

    // The callback appends instead of overwriting, so a name handed over twice would show up in
    // chosen.
    void Open(const Race* race, std::string_view type = {}, std::string_view subType = {}) {
        NameGeneratorView::ChooseName([this](std::string name) { chosen.push_back(std::move(name)); }, race,
                                      type, subType);
        scene.Frames(1);
    }
    bool Shown() { return phone.Visible("Canvas/NameGeneratorView"); }
    bool GendersShown() { return phone.Visible(std::string(content) + "Gender/Male/Toggle"); }
    std::string Proposal() { return view.PreviewText().Text(); }
    bool Tap(std::string_view path) {
        const bool tapped = phone.canvas.Click(path);
        scene.Frames(1);
        return tapped;
    }

    // Members are built in this order: view is created in scene, so scene has to come first.
    testing::LogScene scene;
    testing::PhoneCanvas phone;
    NameGeneratorView& view = scene.env.scene.Create<NameGeneratorView>();
    Strings chosen;
};

TEST_F(NameGeneratorViewTest, TheFirstRuleThatAppliesChoosesTheKindOfName) {
    struct Case {
        const char* label;
        const Race* race;
        const char* type;
        const char* subType;
        Type kind;
        const char* proposal;
        bool genders;
    };
    // The rows share one view, so each also shows that nothing of the row before lingers. A
    // subtype outranks a type: "dragon" with "dwarf" gives a dwarf. Matching is exact, so "Dragon"
    // and "Goblinoid" match nothing and fall through to human.
    const Case cases[] = {
        {"a dwarf", &Race::dwarf, "", "", Type::dwarf, "Adrik Stonestone", true},
        {"a human", &Race::human, "", "", Type::human, "Bram Cooper", true},
        {"no race and no type", nullptr, "", "", Type::human, "Bram Cooper", true},
        {"a dragon", nullptr, "dragon", "", Type::dragon, "Cindrath", false},
        {"a dragon that is a dwarf", nullptr, "dragon", "dwarf", Type::dwarf, "Adrik Stonestone", true},
        {"an orc", nullptr, "humanoid", "orc", Type::orc, "Ugrak Ugrak", false},
        {"a goblin", nullptr, "humanoid", "goblinoid", Type::goblin, "Snik Snik", false},
        {"an elf", nullptr, "humanoid", "elf", Type::elf, "Aeris Leafsong", true},
        {"case counts", nullptr, "Dragon", "Goblinoid", Type::human, "Bram Cooper", true},
        {"an elf after a goblin", nullptr, "humanoid", "elf", Type::elf, "Aeris Leafsong", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        // The rule is asked on its own first, then through the opened dialog, so a failure tells
        // which of the two went wrong.
        EXPECT_EQ(NameGeneratorView::DefaultType(test.race, test.type, test.subType), test.kind);
        Open(test.race, test.type, test.subType);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(view.GetGeneratorType(), static_cast<int32_t>(test.kind));
        EXPECT_EQ(GendersShown(), test.genders);
        EXPECT_EQ(Proposal(), test.proposal);
    }
    // The enumerators' values serve as dropdown indices in the next test, so this order and the
    // enum must stay in step.
    EXPECT_EQ(view.TypeDropdown().Options(), (Strings{"Human", "Elf", "Dwarf", "Orc", "Goblin", "Dragon"}));
    const std::vector<std::string> lines = scene.env.log.Texts(platform::LogKind::log);
    // Race, type and subtype are joined by single spaces and an empty one keeps its space: two at
    // the end here, two before "dragon" in the next line.
    EXPECT_NE(std::ranges::find(lines, "finding generator type: Dwarf  "), lines.end());
    EXPECT_NE(std::ranges::find(lines, "finding generator type:  dragon dwarf"), lines.end());
    EXPECT_EQ(scene.env.Reports(), Strings{});
}

TEST_F(NameGeneratorViewTest, TheUserRerollsSwitchesKindAndGenderEditsAndHandsOverTheEditedName) {
    Open(&Race::dwarf);
    // With one-word lists a reroll yields the same name again; the edit is what makes the reroll
    // visible.
    view.PreviewText().Edit("Flintwise");
    EXPECT_TRUE(Tap(std::string(root) + "Panel/Buttons/Generate"));
    EXPECT_EQ(Proposal(), "Adrik Stonestone") << "a reroll replaces the edit";

    EXPECT_TRUE(Tap(std::string(content) + "Gender/Female/Toggle"));
    EXPECT_FALSE(view.MaleToggle().toggle.IsOn());
    EXPECT_EQ(Proposal(), "Dagna Stonestone");
    view.TypeDropdown().Choose(static_cast<int32_t>(Type::dragon));
    scene.Frames(1);
    EXPECT_FALSE(GendersShown());
    EXPECT_EQ(Proposal(), "Cindrath");
    // The female choice made before the dragon survives while the toggles are hidden, hence Ilyra
    // and not Aeris.
    view.TypeDropdown().Choose(static_cast<int32_t>(Type::elf));
    scene.Frames(1);
    EXPECT_TRUE(GendersShown());
    EXPECT_EQ(Proposal(), "Ilyra Leafsong");

    view.PreviewText().Edit("Flintwise");
    EXPECT_TRUE(Tap(std::string(root) + "Panel/Buttons/Use"));
    EXPECT_EQ(chosen, Strings{"Flintwise"});
    EXPECT_FALSE(Shown());

    // The gender stays; the kind is the caller's again.
    Open(&Race::human);
    EXPECT_FALSE(view.MaleToggle().toggle.IsOn());
    EXPECT_EQ(Proposal(), "Alys Cooper");
    EXPECT_TRUE(Tap(std::string(root) + "Panel/Buttons/Close"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(chosen, Strings{"Flintwise"}) << "closing hands over nothing";

    // Return in the field takes the name too.
    Open(&Race::human);
    view.PreviewText().Edit("Tamsin");
    view.PreviewText().Submit();
    scene.Frames(1);
    EXPECT_EQ(chosen, (Strings{"Flintwise", "Tamsin"}));
    EXPECT_FALSE(Shown());
}

TEST_F(NameGeneratorViewTest, ADisconnectionHidesItAndWithoutADialogNothingOpens) {
    Open(nullptr);
    ASSERT_TRUE(Shown());
    // Losing the connection closes the dialog like a cancel: the callback is not run.
    scene.open.play.onDisconnectCallbacks.Run();
    scene.Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(chosen.empty());

    view.Destroy();
    scene.Frames(1);
    // ChooseName is static and can be called with no view left; it then reports and drops the
    // request.
    Open(&Race::dwarf);
    EXPECT_EQ(scene.env.Reports(), Strings{"Name Generator View not found"});
    EXPECT_TRUE(chosen.empty());
}

} // namespace
} // namespace talemoot
