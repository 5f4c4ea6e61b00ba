// The spells tab as the GM: a wizard of level 3 with Fire Bolt and a spellbook of Magic Missile and
// Sleep shows each spell's status; Prepare on Sleep reaches the other device and the row reads
// "pending preparation"; the slot editor set to 3 of the 4 first-level slots stores one spent slot.
// At a phone's and a tablet's size, with screenshots of each window.
#include "AppWindow.h"
#include "OgreKeep.h"
#include "board/ModelManager.h"
#include "integration/ClientProcess.h"
#include "rules/PlayerCharacter.h"
#include "server/TestServer.h"
#include "sheets/spells/SpellListRow.h"
#include "ui/Label.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

namespace talemoot {
namespace {

// Widget paths end in a slash so that a child's name can be appended. spellsPage is built from
// details and has to come after it.
const std::string details = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Details/DetailsView/Content/";
const std::string spellsPage = details + "Scroll/Viewport/Content/Pages/Spells/";
const std::string slotEditor = "Canvas/EditSpellSlotsView/Panel/";
constexpr const char* wizardId = "200000002";

// The GM's process sets up the wizard and later reports its state, while the window does the
// clicking. A change made in the window therefore counts only once the other device has it.
class SpellsTabFlow : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // Null both when the entity has not arrived and when it is not a PlayerCharacter, so waits can
    // poll it.
    PlayerCharacter* Wizard() const {
        return dynamic_cast<PlayerCharacter*>(
            window.app->scene.FindFirst<ModelManager>()->GetEntity(wizardId));
    }
    // Asked of the GM's process and not of the window, so it shows what has been synced.
    nlohmann::json WizardState() { return nlohmann::json::parse(gm.Ok(std::string("state ") + wizardId)); }
    // The path of the shown spell row of that spell, empty when none shows.
    std::string RowOf(const std::string& spell) const {
        // Walks the widget tree from the canvas with a list used as a stack. The pointers are
        // borrowed from the canvas and used only within this call.
        std::vector<const ui::Widget*> open{&window.app->canvas};
        while (!open.empty()) {
            const ui::Widget* widget = open.back();
            open.pop_back();
            const auto* row = dynamic_cast<const SpellListRow*>(widget);
            // A row may exist in the tree without being shown; such rows are passed over.
            if (row != nullptr && row->nameText->Text() == spell && row->IsActiveInHierarchy()) {
                return row->Path();
            }
            for (const auto& child : widget->Children()) {
                open.push_back(child.get());
            }
        }
        return {};
    }
    std::string StatusOf(const std::string& spell) const {
        const std::string row = RowOf(spell);
        // "no row" keeps a missing row apart from an empty status and reads clearly in a failure
        // message.
        return row.empty() ? "no row" : window.LabelText(row + "/Status");
    }
    void Save(const std::string& name) {
        window.RunFor(300);
        window.Save(window.Grab(), QString::fromStdString(name));
    }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    testing::AppWindow window{server.Origin(), std::get<0>(GetParam()), std::get<1>(GetParam())};
};

TEST_P(SpellsTabFlow, TheGmPreparesSleepAndSpendsAFirstLevelSlot) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenOgreKeep(gm, window));
    // The id is wrapped in std::string at first because two character pointers cannot be added;
    // after that the left side is already a string. The spellbook names the wizard as its parent.
    gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":")j" + std::string(wizardId) +
          R"j(","position":"1,2","name":"Wizard"},{"type":"modify","entity_id":")j" + wizardId +
          R"j(","intelligence":"16","Wizard":"level:3;Arcane Tradition:Evocation;Cantrips:Fire Bolt;)j"
          R"j(prepared_spells:Magic Missile;pending_preperation_spells:Magic Missile"},)j"
          R"j({"type":"place","model":"spellbook","entity_id":"200000003","parent_id":")j" +
          wizardId + R"j(","name":"Wizard's spellbook","spells":"Magic Missile,Sleep"}])j");
    // The children are waited for too, since the spellbook is one of them and Sleep is listed only
    // there.
    ASSERT_TRUE(window.RunUntil([&] {
        const PlayerCharacter* wizard = Wizard();
        return wizard != nullptr && !wizard->classLevels.empty() && !wizard->ChildrenRecursive().empty();
    }));
    window.RunFor(500);

    window.Tap(window.PointOf(Wizard()->Position()));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(details + "Tabs/Spells/Background"); }));
    ASSERT_TRUE(window.Click(details + "Tabs/Spells/Background"));
    ASSERT_TRUE(window.RunUntil([&] { return !RowOf("Sleep").empty(); }));
    EXPECT_EQ(StatusOf("Fire Bolt"), "Cantrip");
    EXPECT_EQ(StatusOf("Magic Missile"), "prepared");
    // Sleep stands in the spellbook but not among the prepared spells, while Magic Missile stands
    // in both.
    EXPECT_EQ(StatusOf("Sleep"), "not prepared");
    // One feature: no class buttons.
    EXPECT_FALSE(window.Shows(spellsPage + "ClassButtons/ClassButton"));
    Save("spells-tab");

    const std::string sleep = RowOf("Sleep");
    // The row may lie below the visible part of the list, and a click needs the button on screen.
    window.ScrollIntoView(details + "Scroll", sleep + "/Prepare");
    ASSERT_TRUE(window.Shows(sleep + "/Prepare"));
    ASSERT_TRUE(window.Click(sleep + "/Prepare"));
    ASSERT_TRUE(window.RunUntil([&] { return StatusOf("Sleep") == "pending preparation"; }, 5000))
        << StatusOf("Sleep");
    // The key is matched as it is stored, odd spelling included. Sleep is added behind Magic
    // Missile, so the spell that was already there must survive the change.
    EXPECT_NE(WizardState().value("Wizard", "").find("pending_preperation_spells:Magic Missile,Sleep"),
              std::string::npos)
        << WizardState().dump();
    Save("spells-tab-prepared");

    window.ScrollIntoView(details + "Scroll", spellsPage + "EditSpellSlots");
    ASSERT_TRUE(window.Click(spellsPage + "EditSpellSlots"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(slotEditor + "Buttons/Save"); }));
    const std::string rows = slotEditor + "Body/Viewport/Content/Rows/";
    // A wizard of level 3 has first- and second-level slots only.
    EXPECT_EQ(window.LabelText(rows + "Row/Total"), "of 4");
    EXPECT_EQ(window.LabelText(rows + "Row#2/Total"), "of 2");
    // Item gives null only if the row does not exist at all, which is stricter than a row that is
    // merely hidden.
    EXPECT_EQ(window.Item(rows + "Row#3"), nullptr);
    const std::string first = rows + "Row/Available";
    // The click puts the cursor in the field, End moves it behind the digit wherever the click
    // landed, and Backspace removes that digit. Without this the 3 would be added to the old
    // number.
    ASSERT_TRUE(window.Click(first));
    window.Key(Qt::Key_End);
    window.Key(Qt::Key_Backspace);
    ASSERT_TRUE(window.Type(first, "3"));
    EXPECT_EQ(window.LabelText(first), "3");
    Save("slot-editor");
    ASSERT_TRUE(window.Click(slotEditor + "Buttons/Save"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(slotEditor + "Buttons/Save"); }));
    // The editor takes the slots still available, but the state keeps those used: 4 - 3 = 1 in the
    // first of nine places. The editor closes before the GM's process has the change, so the state
    // is polled for up to 5 seconds.
    EXPECT_TRUE(window.RunUntil(
        [&] {
            return WizardState().value("variables", "").find("used_spell_slots:1,0,0,0,0,0,0,0,0") !=
                   std::string::npos;
        },
        5000))
        << WizardState().dump();
    Save("spells-tab-slots");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpellsTabFlow, ::testing::Values(std::tuple{390, 844}, std::tuple{1280, 800}),
                         [](const auto& size) {
                             // Gives names such as 390x844, which keeps the two runs apart.
                             return std::to_string(std::get<0>(size.param)) + "x" +
                                    std::to_string(std::get<1>(size.param));
                         });

} // namespace
} // namespace talemoot
