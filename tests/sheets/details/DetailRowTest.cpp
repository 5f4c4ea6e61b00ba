/*
 * Checks the single rows of the details panel: what each accepts as an entry, what it falls back
 * to, and which buttons it offers to whom. The tests show an entity in the panel, fetch a row by
 * its key and then either type into its controls or call Set as a refresh would. Results are read
 * from the row's value, the flash messages, the fault reports, the pending records, or the entity
 * itself where a row previews its edit. Most rows are reached through the shared panel, and the
 * same row object serves whichever entity is shown.
 */
#include "board/MapManager.h"
#include "rules/Entity.h"
#include "rules/Monster.h"
#include "screens/common/FlashView.h"
#include "sheets/details/ActionDetailRows.h"
#include "sheets/details/ChoiceDetailRows.h"
#include "sheets/details/PreviewDetailRows.h"
#include "sheets/details/TextDetailRows.h"
#include "support/DetailsPanel.h"
#include "support/LogScene.h"
#include "support/Records.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/Slider.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"
#include "util/NumberText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class DetailRowTest : public ::testing::Test {
protected:
    DetailRowTest() {
        // The current and the pending hit points start equal, and 7 is the value a refused entry
        // must return to.
        ogre.hp = ogre.newHp = 7;
        ogre.hpMax = 59;
        scene.Frames(1);
    }

    std::string LastFlash() const { return flash.Messages().empty() ? "" : flash.Messages().back(); }
    // The cast is to a reference, so a key that belongs to another type of row throws
    // std::bad_cast instead of giving a null pointer.
    template <typename T> T& Row(std::string_view key) { return dynamic_cast<T&>(panel.RowOf(key)); }
    // A map of the game, as its record adds it.
    void AddMap(std::string_view id, std::string_view name, bool world) {
        ChangeData map;
        map.Set("type", "add_map");
        map.Set("map_id", id);
        map.Set("name", name);
        map.Set("world", world);
        // The record goes straight to the map manager, without a log or a frame, so a test can use
        // the map on the next line.
        scene.maps.ProcessAddMap(map);
    }

    testing::LogScene scene;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    testing::DetailsPanel panel{scene.env.scene};
    Monster& ogre = scene.Make<Monster>("100000001", "Ogre");
    Entity& barrel = scene.Make<Entity>("100000002", "Barrel");
};

TEST_F(DetailRowTest, AnIntegerEntryOutsideItsLimitsOrNoNumberGoesBackWithTheReason) {
    panel.view.Show(ogre);
    auto& hp = Row<IntegerTextDetailRow>("hp");
    ASSERT_EQ(hp.Value(), "7");
    struct Case {
        std::string entry;
        std::string flash;
    };
    // Both limits belong to the range: 1000000 is taken while 1000001 and -1 are refused. Text
    // with digits in front, such as 12a, is no number at all and gets the other message.
    const std::vector<Case> cases{{"12a", "Not a valid number"},
                                  {"-1", "Must be 0-1000000"},
                                  {"1000001", "Must be 0-1000000"},
                                  {"1000000", ""}};
    for (const Case& c : cases) {
        // Messages pile up over the cases, so an accepted entry is recognised by the count staying
        // the same, not by an empty list.
        const std::size_t before = flash.Messages().size();
        hp.valueInputField->Edit(c.entry);
        // Edit alone marks the panel as changed; the entry is judged on Submit.
        hp.valueInputField->Submit();
        EXPECT_TRUE(panel.view.changes) << c.entry << ": an edit marks the panel";
        if (c.flash.empty()) {
            EXPECT_EQ(flash.Messages().size(), before) << c.entry;
            EXPECT_EQ(hp.Value(), c.entry);
        } else {
            EXPECT_EQ(LastFlash(), c.flash) << c.entry;
            EXPECT_EQ(hp.Value(), "7") << c.entry << ": the last value returns";
        }
        // Puts the starting value back after an accepted entry, so that every case begins from 7.
        hp.Set("7");
    }
}

TEST_F(DetailRowTest, ADecimalEntryRefusesWordsThatReadAsNumbers) {
    panel.view.Show(barrel);
    auto& weight = Row<FloatTextDetailRow>("weight");
    // The first three are words that float parsers commonly accept. NaN also compares false with
    // both limits, so a plain range test would let it through.
    for (const std::string entry : {"NaN", "Infinity", "-Infinity", "abc"}) {
        EXPECT_EQ(weight.Validate(entry), "Not a valid number") << entry;
    }
    EXPECT_EQ(weight.Validate("1000000.5"), "Must be 0-1000000");
    EXPECT_EQ(weight.Validate("-0.5"), "Must be 0-1000000");
    // No value means no objection; otherwise the returned text is the reason shown to the user.
    EXPECT_EQ(weight.Validate("12.5"), std::nullopt);
}

TEST_F(DetailRowTest, TheScaleSliderSpansATenthToTenAndCorrectsItsText) {
    panel.view.Show(barrel);
    auto& scale = Row<ScaleDetailRow>("scale");
    // The middle of the slider is scale 1 and each half has its own curve. The points fit 1 + 9p³
    // to the right, so 0.5 gives 1 + 9 × 0.125 = 2.125, and 1 − 0.9p² to the left, so -0.5 gives 1
    // − 0.9 × 0.25 = 0.775.
    const std::vector<std::pair<float, std::string>> positions{
        {-1.0f, "0.1"}, {-0.5f, "0.775"}, {0.0f, "1"}, {0.5f, "2.125"}, {1.0f, "10"}};
    for (const auto& [position, text] : positions) {
        scale.slider->SetValue(position);
        scale.SliderChange();
        EXPECT_EQ(scale.Value(), text) << position;
        EXPECT_FLOAT_EQ(barrel.Scale(), *NumberText::ParseFloat(text)) << position << ": previewed";
    }
    // Unlike the plain number rows, this one corrects the text during the edit instead of refusing
    // it on Submit. What is no number, NaN included, becomes 1, and numbers beyond the ends are
    // pulled to 0.1 or 10, so -Infinity ends at 0.1.
    const std::vector<std::pair<std::string, std::string>> entries{
        {"abc", "1"}, {"20", "10"}, {"0.05", "0.1"}, {"NaN", "1"}, {"-Infinity", "0.1"}, {"2.125", "2.125"}};
    for (const auto& [entry, text] : entries) {
        scale.valueInputField->Edit(entry);
        EXPECT_EQ(scale.Value(), text) << entry;
        EXPECT_NEAR(scale.slider->Value(), ScaleDetailRow::ValToSlider(*NumberText::ParseFloat(text)), 1e-6f)
            << entry;
        EXPECT_FLOAT_EQ(barrel.Scale(), *NumberText::ParseFloat(text)) << entry;
    }
    // The way back from scale to slider must meet the two middle points above, or the handle would
    // jump after typing a value that the slider itself had given.
    EXPECT_NEAR(ScaleDetailRow::ValToSlider(2.125f), 0.5f, 1e-6f);
    EXPECT_NEAR(ScaleDetailRow::ValToSlider(0.775f), -0.5f, 1e-6f);
}

TEST_F(DetailRowTest, AnAngleThatIsNoWholeTurnKeepsItsTextAndPreviewsNone) {
    // Starting from 90 makes the fall to 0 below visible on both the slider and the barrel.
    barrel.SetAngle(90);
    panel.view.Show(barrel);
    auto& angle = Row<AngleDetailRow>("angle");
    EXPECT_EQ(angle.slider->Value(), 90);
    // The angle is not wrapped round: 400 does not turn into 40. The text stays as typed, while
    // the slider and the previewed barrel go to 0.
    angle.valueInputField->Edit("400");
    EXPECT_EQ(angle.Value(), "400");
    EXPECT_EQ(angle.slider->Value(), 0);
    EXPECT_EQ(barrel.Angle(), 0);
    angle.slider->SetValue(200);
    angle.SliderChange();
    EXPECT_EQ(angle.Value(), "200");
    EXPECT_EQ(barrel.Angle(), 200);
    EXPECT_TRUE(panel.view.changes);
}

TEST_F(DetailRowTest, StoredValuesThatAreNoOptionReportAndFallBack) {
    panel.view.Show(ogre);
    auto& dead = Row<ToggleDetailRow>("dead");
    // The stored word is matched without regard to case. It also switches the toggle on, so the
    // next value shows a real fall back to off.
    dead.Set("TRUE");
    EXPECT_TRUE(dead.valueToggle->IsOn());
    dead.Set("yes");
    EXPECT_FALSE(dead.valueToggle->IsOn());
    EXPECT_EQ(dead.Value(), "False");
    EXPECT_EQ(scene.env.Reports().back(), "coudln't parse bool: yes");

    auto& damageType = Row<DropdownDetailRow>("damage_type");
    // A known value is set first, so index 0 afterwards proves that the unknown one reset the
    // choice and did not leave Fire standing.
    damageType.Set("Fire");
    EXPECT_EQ(damageType.Value(), "Fire");
    damageType.Set("Sparkles");
    EXPECT_EQ(scene.env.Reports().back(), "unexpected value: Sparkles for: Damage Type");
    EXPECT_EQ(damageType.valueDropdown->Index(), 0);

    auto& size = Row<SizeDetailRow>("size");
    size.Set("huge");
    EXPECT_EQ(size.Value(), "huge");
    // An unknown size falls to tiny, not to the huge set just before.
    size.Set("enormous");
    EXPECT_EQ(scene.env.Reports().back(), "invalid value for size row: enormous");
    EXPECT_EQ(size.Value(), "tiny");

    auto& mesh = Row<MeshDetailRow>("mesh");
    mesh.Set("0");
    EXPECT_EQ(scene.env.Reports().back(), "MeshDetail row shown for Non VariableMeshEntity: Ogre");
}

TEST_F(DetailRowTest, OnlyCreaturesAndThingsThatAreSoAlreadyOfferObstructingAsACharacter) {
    auto& obstruction = Row<ObstructionTypeDetailRow>("obstruction_type");
    panel.view.Show(barrel);
    obstruction.Set("obstruct");
    EXPECT_EQ(obstruction.valueDropdown->Options(),
              (std::vector<std::string>{"never", "difficultTerrain", "obstruct"}));
    EXPECT_EQ(obstruction.Value(), "obstruct");
    // A barrel is normally offered three choices. Setting a stored character value adds the
    // fourth, since the dropdown could not show it otherwise; the ogre below gets all four even
    // while set to never.
    obstruction.Set("character");
    EXPECT_EQ(obstruction.Value(), "character");
    EXPECT_EQ(obstruction.valueDropdown->Options().size(), 4u);
    panel.view.Show(ogre);
    obstruction.Set("never");
    EXPECT_EQ(obstruction.valueDropdown->Options().size(), 4u);
}

TEST_F(DetailRowTest, APlayerWhoLeftShowsAsNoneWithTheAssignButtonForTheGm) {
    panel.view.Show(ogre);
    auto& player = Row<PlayerDetailRow>("player_id");
    // The id matches no player in the game, so the row treats the ogre as unowned and offers to
    // assign it, not to remove an owner.
    player.Set("p-gone");
    EXPECT_EQ(player.valueText->Text(), "none");
    EXPECT_TRUE(player.setButton->IsActive());
    EXPECT_FALSE(player.removeButton->IsActive());
    player.Set(scene.open.ann.id);
    EXPECT_EQ(player.valueText->Text(), "Ann");
    EXPECT_FALSE(player.setButton->IsActive());
    EXPECT_TRUE(player.removeButton->IsActive());
    // The text shows the player's name, but the row's value stays the id.
    EXPECT_EQ(player.Value(), "p-ann");
}

TEST_F(DetailRowTest, AssigningAndUnassigningSendTheOwnerWithAChatLine) {
    scene.open.api.currentPlayer = scene.open.gm;
    ogre.player = scene.open.ann;
    panel.view.Show(ogre);
    auto& player = Row<PlayerDetailRow>("player_id");
    player.RemovePlayer();
    EXPECT_EQ(testing::PendingRecordLines(scene.logs),
              (std::vector<std::string>{"modify player_id=none", "chat unassigned Ogre from Ann."}));
    // Empties the pending log, so the next check sees only the records of the assignment.
    scene.TakeSent();
    player.SetPlayer();
    ASSERT_TRUE(scene.dialog.IsShowing());
    EXPECT_EQ(scene.dialog.Message(), "Assign Ogre to which player?");
    ASSERT_EQ(scene.dialog.Buttons(), (std::vector<std::string>{"Ann", "Bob", "Cancel"})) << "not the GM";
    // Button 1 is Bob, as the order of the labels just checked shows.
    scene.dialog.Press(1);
    EXPECT_EQ(testing::PendingRecordLines(scene.logs),
              (std::vector<std::string>{"modify player_id=p-bob", "chat assigned Ogre to Bob."}));
}

TEST_F(DetailRowTest, TheMoveButtonShowsOnlyForTheGmOffTheWorldMap) {
    AddMap("1", "Crypt", false);
    AddMap("2", "Overland", true);
    auto& map = Row<MapIdDetailRow>("map_id");
    // The map id is changed on the barrel directly, so each step has to show the barrel again
    // before the row follows.
    barrel.mapId = "2";
    panel.view.Show(barrel);
    EXPECT_EQ(map.Value(), "2");
    EXPECT_EQ(map.valueText->Text(), "Overland");
    EXPECT_FALSE(map.button->IsActive()) << "a world map";
    barrel.mapId = "1";
    panel.view.Show(barrel);
    EXPECT_TRUE(map.button->IsActive());
    scene.open.SignInAs(scene.open.ann);
    panel.view.Show(barrel);
    EXPECT_FALSE(map.button->IsActive()) << "players move nothing";
}

TEST_F(DetailRowTest, MovingAfterTheUnsavedChangesQuestionMovesTheEntityItWasAbout) {
    AddMap("1", "Crypt", false);
    ogre.mapId = "0";
    panel.view.Show(ogre);
    // The edit is left unsaved so that moving has to ask first.
    Row<IntegerTextDetailRow>("hp").valueInputField->Edit("3");
    ASSERT_TRUE(panel.view.changes);
    Row<MapIdDetailRow>("map_id").MoveClick();
    EXPECT_EQ(scene.dialog.Message(), "Ogre has unsaved changes that will be lost. Move anyway?");
    // The panel turns to another entity while the question is still open. The move must keep to
    // the ogre it was asked about, not to whatever the panel shows when Confirm is pressed.
    panel.view.Show(barrel);
    // The buttons are read afresh on each call, because confirming replaces the question with the
    // list of maps.
    const auto press = [&](std::string_view label) {
        const auto& buttons = scene.dialog.Buttons();
        const auto at = std::ranges::find(buttons, label);
        ASSERT_NE(at, buttons.end()) << label;
        scene.dialog.Press(static_cast<std::size_t>(at - buttons.begin()));
    };
    press("Confirm");
    EXPECT_EQ(scene.dialog.Message(), "Move to which map?");
    press("Crypt");
    EXPECT_EQ(scene.open.targeting.TargetingName(), "Move Ogre");
}

TEST_F(DetailRowTest, ARowOutsideThePanelReportsItsEdit) {
    // The row's parent is a bare widget with no details view above it, so an edit has no panel to
    // mark and is reported instead.
    ui::Widget loose;
    auto& row = loose.AddChild<TextFieldDetailRow>("name");
    row.valueInputField->Edit("Grim");
    EXPECT_EQ(scene.env.Reports().back(), "no details view in parent");
}

} // namespace
} // namespace talemoot
