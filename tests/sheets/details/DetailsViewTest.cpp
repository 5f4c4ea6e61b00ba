/*
 * Tests the details panel as a whole: which rows and tabs a viewer sees, what a save sends, and
 * how the panel follows records that arrive while it is open. A test shows an entity, edits rows
 * through the small helpers, calls Save or Delete and reads the pending log, where one user action
 * may leave several records. Incoming changes are fed in as numbered logs, and the playback speed
 * decides when the panel refreshes from them. Edits live in the rows until they are sent, or until
 * the shown entity is refreshed, so many checks compare the panel with the entity behind it.
 */
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "rules/Skill.h"
#include "rules/Trap.h"
#include "rules/Weapon.h"
#include "screens/common/FlashView.h"
#include "sheets/creation/NameGeneratorView.h"
#include "sheets/details/ChoiceDetailRows.h"
#include "sheets/details/TextDetailRows.h"
#include "support/DetailsPanel.h"
#include "support/LogScene.h"
#include "support/OneWordLists.h"
#include "support/PhoneCanvas.h"
#include "support/Records.h"
#include "sync/Game.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class DetailsViewTest : public ::testing::Test {
protected:
    DetailsViewTest() {
        ogre.hp = ogre.newHp = 7;
        ogre.hpMax = 59;
        scene.Connect();
        scene.Frames(1);
        // The game caught up: records come at play speed.
        scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::notPlaying);
    }

    // Types without submitting, so whatever check happens before sending is left to Save.
    void Edit(std::string_view key, std::string_view text) {
        dynamic_cast<TextFieldDetailRow&>(panel.RowOf(key)).valueInputField->Edit(text);
    }
    void Flip(std::string_view key) { dynamic_cast<ToggleDetailRow&>(panel.RowOf(key)).valueToggle->Flip(); }
    bool Shown(std::string_view key) const { return panel.RowOf(key).IsActive(); }
    std::string Label(std::string_view key) const { return panel.RowOf(key).keyText->Text(); }
    std::vector<std::string> Sent() const { return testing::PendingRecordLines(scene.logs); }
    // The keys of the first record on its way, in order.
    std::vector<std::string> FirstKeys() const {
        std::vector<std::string> keys;
        // Looks into the pending log directly, so something must have been sent before this is
        // called.
        for (const auto& property : scene.logs.pendingLog->changes.front().GetProperties()) {
            keys.push_back(property.key);
        }
        return keys;
    }
    void Apply(std::vector<ChangeData> records) {
        scene.logs.LogsRecieved({testing::LogScene::MakeLog(nextLog++, std::move(records))});
        scene.Frames(2);
    }
    // Makes the character a single-class one of the given level, with the picks stored as that
    // class's variables.
    void Levels(PlayerCharacter& pc, const CharacterClass* ofClass, int32_t level,
                std::vector<std::pair<std::string, std::string>> picks = {}) {
        ClassLevel classLevel(*ofClass);
        classLevel.SetLevel(level);
        for (const auto& [key, value] : picks) {
            classLevel.variables.Set(key, value);
        }
        // The list is replaced, not added to, so a second call in the same test changes the class.
        // The update with an empty record then lets the character work out its properties from the
        // new levels.
        pc.classLevels = {classLevel};
        pc.UpdateProperties(ChangeData());
    }

    testing::LogScene scene;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    testing::DetailsPanel panel{scene.env.scene};
    DetailsView& view = panel.view;
    Monster& ogre = scene.Make<Monster>("100000001", "Ogre");
    Entity& barrel = scene.Make<Entity>("100000002", "Barrel");
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("100000003", "Hero");
    int32_t nextLog = 0;
};

TEST_F(DetailsViewTest, SkillsAreMarkedByExpertiseProficiencyAndHalfBonuses) {
    hero.dexterity = 14;
    // Dexterity 14 gives +2 and a first-level rogue has a proficiency bonus of 2. Expertise counts
    // that bonus twice, so Stealth comes to 2 + 4 = 6, while Sleight of Hand, without proficiency,
    // stays at +2.
    Levels(hero, CharacterClassManager::rogue(), 1, {{"Expertise", "Stealth,thieves' tools"}});
    hero.proficiencies = {"stealth", "acrobatics"};
    view.Show(hero);
    EXPECT_EQ(Label("stealth"), "Stealth **");
    EXPECT_EQ(Label("acrobatics"), "Acrobatics *");
    EXPECT_EQ(Label("arcana"), "Arcana");
    EXPECT_EQ(panel.Row("stealth"), "+6 (Dex)");
    EXPECT_EQ(panel.Row("arcana"), "+0 (Int)");
    EXPECT_EQ(panel.Row("sleightofhand"), "+2 (Dex)");

    // At this level a champion adds half the proficiency bonus to Strength and Dexterity skills in
    // which he is not proficient, shown by the apostrophe. Arcana rests on Intelligence and gets
    // no mark. The proficiencies are emptied because a full bonus would take the place of the half
    // one.
    Levels(hero, CharacterClassManager::fighter(), 7, {{"Martial Archetype", "champion"}});
    hero.proficiencies = {};
    view.Show(hero);
    EXPECT_EQ(Label("athletics"), "Athletics '");
    EXPECT_EQ(Label("stealth"), "Stealth '");
    EXPECT_EQ(Label("arcana"), "Arcana");
    EXPECT_EQ(panel.Row("class"), "Fighter 7");
}

TEST_F(DetailsViewTest, TheOwnerSeesTheSheetAndOthersOnlyThePlayerVisibleRows) {
    // Ann owns the hero and acts for him, which opens the tabs and the hit points to her. The
    // delete button and the GM's name for the creature stay hidden even from an owner.
    hero.player = scene.open.ann;
    scene.open.SignInAs(scene.open.ann);
    scene.open.play.activeEntity = &hero;
    view.Show(hero);
    EXPECT_TRUE(view.statsTab->IsActive());
    EXPECT_TRUE(view.skillsTab->IsActive());
    EXPECT_TRUE(view.effectsTab->IsActive());
    EXPECT_TRUE(view.colorsRow->IsActive());
    EXPECT_TRUE(Shown("hp"));
    EXPECT_FALSE(view.deleteButton->IsActive()) << "GM only";
    EXPECT_FALSE(Shown("gm_name"));

    // The ogre does not belong to Ann, so the same panel must now hide what it showed a moment ago
    // and leave only the rows meant for every player.
    view.Show(ogre);
    for (const char* key : {"name", "description", "sizeString", "type"}) {
        EXPECT_TRUE(Shown(key)) << key;
    }
    for (const char* key : {"hp", "hpString", "ac", "strength", "speed", "gm_name"}) {
        EXPECT_FALSE(Shown(key)) << key;
    }
    EXPECT_FALSE(view.statsTab->IsActive());
    EXPECT_FALSE(view.skillsTab->IsActive());
    EXPECT_FALSE(view.effectsTab->IsActive());
    EXPECT_FALSE(view.colorsRow->IsActive());
    EXPECT_FALSE(view.buttonRow->IsActive()) << "no button for a player";
}

TEST_F(DetailsViewTest, ClearingShowsTheCreatureTheViewerActsForOrNothing) {
    view.Show(ogre);
    view.Clear();
    EXPECT_EQ(view.entity, nullptr);
    EXPECT_TRUE(view.noObjectSelected->IsActive());
    // With a creature to act for, Clear turns to that creature and never reaches the empty state.
    scene.open.play.activeEntity = &hero;
    view.Clear();
    EXPECT_EQ(view.entity, &hero);
    EXPECT_FALSE(view.noObjectSelected->IsActive());
}

TEST_F(DetailsViewTest, ARecordForTheShownEntityDropsTheEditsAndSaysSo) {
    view.Show(ogre);
    Edit("hp", "3");
    ASSERT_TRUE(view.changes);
    ASSERT_TRUE(view.saveButton->IsActive());
    // The record concerns the barrel, so the unsaved 3 must survive it without a message.
    Apply({testing::LogScene::Modify(barrel.id, "hp", "2")});
    EXPECT_TRUE(view.changes) << "another entity's record";
    EXPECT_EQ(panel.Row("hp"), "3");
    // The record touches another field than the edited one, yet the whole panel is refreshed: hit
    // points go back from the typed 3 to the stored 7.
    Apply({testing::LogScene::Modify(ogre.id, "gm_name", "Big one")});
    EXPECT_EQ(flash.Messages(), Strings{"Ogre changed, data refreshed"});
    EXPECT_FALSE(view.changes);
    EXPECT_EQ(panel.Row("hp"), "7");
    EXPECT_FALSE(view.saveButton->IsActive());

    // Set only now, so that the deletion has somewhere to go; the second deletion below runs
    // without it and ends in the empty view.
    scene.open.play.activeEntity = &hero;
    ChangeData gone;
    gone.Set("type", "delete");
    gone.Set("entity_id", ogre.id);
    Apply({gone});
    EXPECT_EQ(view.entity, &hero) << "on to the entity the viewer acts for";

    scene.open.play.activeEntity = nullptr;
    view.Show(barrel);
    // Apply was given a copy of the record, so the same one can be pointed at the barrel and sent
    // again.
    gone.Set("entity_id", barrel.id);
    Apply({gone});
    EXPECT_EQ(view.entity, nullptr) << "none to act for: the empty view";
    EXPECT_TRUE(view.noObjectSelected->IsActive());
}

TEST_F(DetailsViewTest, HitDiceListTheUnspentThenAll) {
    Levels(hero, CharacterClassManager::fighter(), 3);
    view.Show(hero);
    EXPECT_EQ(panel.Row("hitDiceString"), "3d10 (total: 3d10)");
    // Spent dice are listed by their size. One 10 takes one d10 from the three of a third-level
    // fighter, and the total in brackets does not change.
    hero.hitDiceUsed = {10};
    view.Show(hero);
    EXPECT_EQ(panel.Row("hitDiceString"), "2d10 (total: 3d10)");
}

TEST_F(DetailsViewTest, ARangedWeaponShowsItsRangesAndAMeleeOneNone) {
    Weapon& bow = scene.Make<Weapon>("100000004", "Longbow");
    bow.range = 80;
    bow.longRange = 320;
    view.Show(bow);
    EXPECT_TRUE(Shown("range"));
    EXPECT_EQ(panel.Row("range"), "80/320");
    // The long range decides whether the row appears: at 0 it is hidden although the normal range
    // is still 80.
    bow.longRange = 0;
    view.Show(bow);
    EXPECT_FALSE(Shown("range"));
}

TEST_F(DetailsViewTest, AMonsterDroppedToNoHitPointsDiesAndFalls) {
    view.Show(ogre);
    Edit("hp", "0");
    view.Save();
    // The edited key comes first, then the two that address the record, and last the death that
    // follows from the hit points. The conditions travel in a second record.
    EXPECT_EQ(FirstKeys(), (Strings{"hp", "type", "entity_id", "dead"}));
    EXPECT_EQ(Sent(), (Strings{"modify hp=0 dead=True", "modify add_conditions=prone,unconscious"}));
    // The pending value changes as soon as the save is sent, before any log has come back.
    EXPECT_TRUE(ogre.newDead);
    EXPECT_FALSE(view.changes);
}

TEST_F(DetailsViewTest, ClearingDeathAtNoHitPointsRaisesAMonsterToOne) {
    ogre.hp = ogre.newHp = 0;
    ogre.dead = ogre.newDead = true;
    ogre.conditions = ogre.newConditions = OrderedSet<Condition>{Condition::prone, Condition::unconscious};
    view.Show(ogre);
    // Clearing death alone would leave a living monster at 0 hit points, so the save adds hp=1 to
    // the same record. It wakes the ogre but does not stand it up: only unconscious is removed,
    // and prone stays.
    Flip("dead");
    view.Save();
    EXPECT_EQ(Sent(), (Strings{"modify dead=False hp=1", "modify remove_conditions=unconscious"}));
}

TEST_F(DetailsViewTest, AbilityScoresOutsideNoughtToThirtySendNothing) {
    view.Show(ogre);
    // Each score lies one step outside the range, and 30 below shows that the upper limit itself
    // is allowed. A refused save sends nothing at all and leaves the edit to be corrected.
    const std::vector<std::pair<std::string, std::string>> cases{{"31", "Strength cannot be more than 30."},
                                                                 {"-1", "Strength cannot be less than 0."}};
    for (const auto& [score, prompt] : cases) {
        Edit("strength", score);
        view.Save();
        EXPECT_EQ(scene.dialog.Message(), prompt);
        EXPECT_TRUE(Sent().empty()) << score;
        EXPECT_TRUE(view.saveButton->IsActive()) << score;
        EXPECT_EQ(panel.Row("strength"), score) << "the edit stays";
    }
    Edit("strength", "30");
    view.Save();
    EXPECT_EQ(Sent(), Strings{"modify strength=30"});
}

TEST_F(DetailsViewTest, ARotatedPropSendsItsAngleAlone) {
    barrel.SetPositionInt({2, 2});
    // Recording the place where the barrel stands leaves the angle as the only thing that differs
    // when the panel is saved.
    barrel.RecordLocation();
    view.Show(barrel);
    view.Rotate();
    EXPECT_EQ(panel.Row("angle"), "90");
    view.Save();
    EXPECT_EQ(FirstKeys(), (Strings{"angle", "type", "entity_id"}));
    EXPECT_EQ(Sent(), Strings{"modify angle=90"});
}

TEST_F(DetailsViewTest, TriggeringAnUntriggeredTrapRevealsIt) {
    Trap& trap = scene.env.scene.Create<Trap>();
    // The trap is a child of the barrel, and it is the barrel's panel that offers the row and the
    // barrel that is saved.
    trap.SetParent(&barrel);
    trap.continuous = true;
    view.Show(barrel);
    ASSERT_TRUE(Shown("triggered"));
    Flip("triggered");
    view.Save();
    // Revealing goes into the same record as the trigger, though only the one toggle was flipped.
    EXPECT_EQ(Sent(), Strings{"modify triggered=True revealed=True"});
}

TEST_F(DetailsViewTest, AnEntryTheFieldStillHoldsIsCheckedBeforeSaving) {
    view.Show(ogre);
    auto& hp = dynamic_cast<TextFieldDetailRow&>(panel.RowOf("hp"));
    // A focused field stands for a user who presses save while still typing, so the entry has not
    // been submitted and Save must check it itself.
    hp.valueInputField->SetFocused(true);
    hp.valueInputField->Edit("12a");
    view.Save();
    EXPECT_EQ(flash.Messages(), Strings{"Not a valid number"});
    // The record still goes out, but it carries no hit points.
    EXPECT_EQ(Sent(), Strings{"modify"}) << "the refused entry never goes out";
}

TEST_F(DetailsViewTest, ARefusedSaveKeepsTheEditsAndThePendingValues) {
    view.Show(ogre);
    // An unrelated chat line fills the pending log, and while it waits no other change is
    // accepted.
    ASSERT_TRUE(scene.logs.SendChange(testing::LogScene::Chat("busy")));
    Edit("hp", "0");
    view.Save();
    EXPECT_EQ(Sent(), Strings{"chat busy"}) << "refused behind the pending log";
    // The save works out the death before it learns of the refusal, so the pending value must end
    // up as it was; otherwise the ogre would count as dying with nothing sent.
    EXPECT_FALSE(ogre.newDead);
    EXPECT_TRUE(view.changes);
    EXPECT_TRUE(view.saveButton->IsActive());
    EXPECT_EQ(panel.Row("hp"), "0");
    scene.TakeSent();
    // Once the log is free, the same edit goes out without being typed again, with all its
    // consequences.
    view.Save();
    EXPECT_EQ(Sent(), (Strings{"modify hp=0 dead=True", "modify add_conditions=prone,unconscious"}));
}

TEST_F(DetailsViewTest, DeletingAsksThenSendsTheContentsBeforeTheEntity) {
    Entity& pebble = scene.Make<Entity>("100000005", "Pebble");
    // Lying inside the barrel, the pebble has to be deleted with it. Its record comes first, so
    // the barrel is already empty when its own is played.
    pebble.SetParent(&barrel);
    scene.open.play.Select(&barrel);
    view.Show(barrel);
    view.Delete();
    EXPECT_EQ(scene.dialog.Message(), "Delete Barrel, are you sure?");
    const auto& buttons = scene.dialog.Buttons();
    scene.dialog.Press(static_cast<std::size_t>(std::ranges::find(buttons, "Confirm") - buttons.begin()));
    ASSERT_TRUE(scene.logs.pendingLog);
    const auto& records = scene.logs.pendingLog->changes;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Get("entity_id"), pebble.id);
    EXPECT_EQ(records[1].Get("entity_id"), barrel.id);
    EXPECT_EQ(records[1].Get("type"), "delete");
    // The selection is dropped on sending, without waiting for the deletion to come back.
    EXPECT_EQ(scene.open.play.selectedEntity, nullptr);

    // The pending log is emptied here, so finding none at the end proves that the player's attempt
    // sent nothing.
    scene.TakeSent();
    scene.open.SignInAs(scene.open.ann);
    view.Delete();
    EXPECT_EQ(scene.env.Reports().back(), "players should not be able to delete entities");
    EXPECT_FALSE(scene.logs.pendingLog);
}

TEST_F(DetailsViewTest, WhileLogsAreSkippedTheRefreshWaitsForTheSpeedToLeaveSkip) {
    view.Show(ogre);
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::skip);
    Apply({testing::LogScene::Modify(ogre.id, "hp", "5")});
    Apply({testing::LogScene::Modify(ogre.id, "hp", "4")});
    // The entity is already up to date here while the panel still shows 7. Skipping may run
    // through many logs, and refreshing for each would be wasted work.
    ASSERT_EQ(ogre.hp, 4);
    EXPECT_EQ(panel.Row("hp"), "7") << "not yet";
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::play);
    // Leaving skip does not need another record: the next frame brings the panel up to the latest
    // value.
    scene.Frames(1);
    EXPECT_EQ(panel.Row("hp"), "4");
}

TEST_F(DetailsViewTest, AtFastForwardTheRefreshWaitsForTheFrameAfterItsLogs) {
    view.Show(ogre);
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
    // The logs are processed directly, with no frame between them, as when several fall into one
    // frame at high speed. The panel keeps the old 7 until the next frame and then shows the last
    // value.
    scene.logs.ProcessLogSync(
        testing::LogScene::MakeLog(nextLog++, {testing::LogScene::Modify(ogre.id, "hp", "5")}));
    scene.logs.ProcessLogSync(
        testing::LogScene::MakeLog(nextLog++, {testing::LogScene::Modify(ogre.id, "hp", "4")}));
    ASSERT_EQ(ogre.hp, 4);
    EXPECT_EQ(panel.Row("hp"), "7") << "not within the frame's logs";
    scene.Frames(1);
    EXPECT_EQ(panel.Row("hp"), "4");
}

TEST_F(DetailsViewTest, AMonsterDroppedToNoHitPointsInTheRunningInitiativeLeavesIt) {
    Game& game = *scene.open.game;
    // The current and the pending order start equal, with the ogre first and the hero second. The
    // turn is the hero's, so the creature that leaves is not the one acting.
    game.initiatives = game.newInitiatives = {Initiative{15, 15, ogre.id}, Initiative{10, 10, hero.id}};
    game.current_initiative = hero.id;
    game.initiative = game.initiatives[1];
    ASSERT_TRUE(ogre.InInitiative());
    view.Show(ogre);
    Edit("hp", "0");
    view.Save();
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 3u) << ::testing::PrintToString(sent);
    EXPECT_EQ(sent[0], "modify hp=0 dead=True");
    EXPECT_EQ(sent[1], "modify add_conditions=prone,unconscious");
    // The third record belongs to the game and not to the ogre. It carries the order as text, so
    // the test looks for the ids in it: the hero's must be there and the ogre's must not.
    const ChangeData& order = scene.logs.pendingLog->changes.back();
    EXPECT_EQ(order.Get("type"), "game");
    const std::string initiatives = order.Get("initiatives").value_or("");
    EXPECT_NE(initiatives.find(hero.id), std::string::npos) << initiatives;
    EXPECT_EQ(initiatives.find(ogre.id), std::string::npos) << initiatives;
}

TEST_F(DetailsViewTest, AGeneratedNameEntersOnlyThePanelStillShowingItsEntity) {
    testing::PhoneCanvas phone;
    scene.env.scene.Create<NameGenerator>(testing::OneWordLists());
    auto& names = scene.env.scene.Create<NameGeneratorView>();
    names.AttachView(phone.canvas);
    scene.Frames(1);

    view.Show(ogre);
    view.GenerateName();
    // The suggested name is overwritten with a fixed one, so the check does not depend on what the
    // generator picks.
    names.PreviewText().Edit("Grok");
    names.UseName();
    EXPECT_EQ(panel.Row("name"), "Grok");
    EXPECT_TRUE(view.changes) << "as if typed";

    // Showing the ogre again discards the name entered above, so the second half starts without
    // edits.
    view.Show(ogre);
    view.GenerateName();
    // The panel moves on while the generator is still open for the ogre. The name must then be
    // dropped, or it would land on the barrel as an unsaved change.
    view.Show(barrel);
    names.PreviewText().Edit("Grok");
    names.UseName();
    EXPECT_EQ(panel.Row("name"), "Barrel");
    EXPECT_FALSE(view.changes);
}

TEST_F(DetailsViewTest, EveryRowWithItsControlsFitsAPhonesWidth) {
    testing::PhoneCanvas phone;
    // Takes the panel's own widget out of its host and hangs it under the phone canvas, so the
    // rows are laid out at a phone's width.
    phone.canvas.AddChild(panel.host->TakeChild(*panel.host->Children().front()));
    // With an owner, the hero's player row shows the button for removing him, while the ogre's
    // shows the one for assigning. Both forms of the row are measured this way.
    hero.player = scene.open.ann;
    for (Entity* shown : std::vector<Entity*>{&ogre, &hero}) {
        view.Show(*shown);
        // The layout has to be brought up to date after each Show, or the rectangles would still
        // be those of the entity before.
        phone.canvas.Update();
        for (const char* key : {"name", "hp", "map_id", "player_id", "angle", "scale"}) {
            const DetailRow& row = panel.RowOf(key);
            ASSERT_TRUE(row.IsActiveInHierarchy()) << key;
            for (const auto& part : row.Children()) {
                // Hidden parts take no room on the screen, so only the active ones have to end
                // within the width.
                if (part->IsActive()) {
                    EXPECT_LE(part->GetRect().xMax(), 390.0f)
                        << shown->Name() << " " << key << "/" << part->Name();
                }
            }
        }
    }
}

} // namespace
} // namespace talemoot
