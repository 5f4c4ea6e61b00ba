/*
 * Drives the level-up view from the class page to the records it sends. Show opens it for a
 * character, choosing a class leads to the confirm page or to a prompt that refuses, and LevelUp
 * rolls the hit die and sends a log. Confirming leaves the hero unchanged until the record is
 * applied, so tests read the sent records or apply them by hand. One log can be pending at a time,
 * so a test takes it off before the next can go out. Rolls are scripted, which makes the hit
 * points exact.
 */
#include "sheets/creation/LevelUpView.h"

#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/ScriptedRandom.h"
#include "sync/ChangeData.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "util/UnicodeCase.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// A class with no features, a hit die and a requirement of its own.
CharacterClass Fixture(std::string name, int32_t hitDie,
                       CharacterClass::MulticlassRequirement requirement = {}) {
    CharacterClass made;
    made.name = std::move(name);
    made.hitDiceSize = hitDie;
    // Left empty by default, which suits tests that do not multiclass into the class.
    made.multiclassRequirements = std::move(requirement);
    return made;
}

class LevelUpViewTest : public ::testing::Test {
protected:
    LevelUpViewTest() {
        scene.dialog.AttachView(phone.canvas);
        view.AttachView(phone.canvas);
        scene.Connect();
        scene.Frames(1);
        // Constitution 14 gives +2 to each hit die. Current hit points start below the maximum so
        // a test can tell the two apart, and 300 experience is enough for level 2 but no further.
        hero.constitution = 14;
        hero.classLevels = {ClassLevel(*CharacterClassManager::fighter(), StringMap::Parse("level:1"))};
        hero.hpMax = 12;
        hero.hp = 10;
        hero.xp = 300;
    }

    // Held classes show their level, as in "Fighter Level 1", and the others just their name. The
    // two kinds of button keep their caption in different members, hence two loops.
    Strings Labels(bool existing) {
        Strings labels;
        if (existing) {
            for (const auto& button : view.ExistingClasses()) {
                labels.push_back(button->classText.GetLabel().Text());
            }
        } else {
            for (const auto& button : view.NewClasses()) {
                labels.push_back(button->text.GetLabel().Text());
            }
        }
        return labels;
    }
    // Needs an exact caption. A missing button marks the test as failed but does not stop it, so
    // later checks still run.
    void ChooseNew(std::string_view name) {
        for (const auto& button : view.NewClasses()) {
            if (button->text.GetLabel().Text() == name) {
                button->Choose();
                return;
            }
        }
        ADD_FAILURE() << "no button " << name;
    }
    // Confirms with the hit die showing die; the records sent, which the test takes off.
    std::vector<ChangeData> Confirm(int32_t die) {
        // The scripted source lives only for this call, with one value queued for the one hit die.
        testing::ScriptedRandom random;
        random.QueueInts({die});
        view.LevelUp();
        // Nothing sent becomes an empty list, so callers check for that before they use front or
        // back.
        return scene.TakeSent().value_or(std::vector<ChangeData>{});
    }
    // The rogue's first level takes expertise in two skills the character already has.
    void PickExpertise() {
        // Rows exist once a class has been chosen, so call this after ChooseNew. A failed ASSERT
        // here leaves only this helper, not the test that called it.
        const std::vector<ui::Dropdown*> expertise = view.Rows()->classAbilities.Rows().front()->Dropdowns();
        ASSERT_EQ(expertise.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& options = expertise[i]->Options();
            // The hero must already know both skills. Each dropdown gets a different one, since a
            // skill can't be taken twice.
            const auto known = std::ranges::find(options, i == 0 ? "Athletics" : "Perception");
            ASSERT_NE(known, options.end());
            expertise[i]->Choose(static_cast<int32_t>(known - options.begin()));
        }
    }
    // Checks for an empty history first, because there would be no last entry to read.
    std::string LastPrompt() { return scene.dialog.History().empty() ? "" : scene.dialog.History().back(); }
    // Asks about the whole hierarchy, so a section inside a hidden view counts as hidden even if
    // its own flag is on.
    bool Shown(ui::Widget& widget) { return widget.IsActiveInHierarchy(); }

    // The scene comes first because the manager, the view and the hero are all made in it.
    testing::LogScene scene;
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    testing::PhoneCanvas phone;
    LevelUpView& view = scene.env.scene.Create<LevelUpView>();
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("pc-1", "Scout");
};

TEST_F(LevelUpViewTest, TheClassPageOffersTheClassesHeldAndUnderMulticlassTheOthers) {
    // Below the 13 that Wizard asks for, so the choice further down is refused.
    hero.intelligence = 10;
    LevelUpView::Show(&hero);
    ASSERT_TRUE(Shown(view.ChooseClassSection()));
    EXPECT_FALSE(Shown(view.ConfirmSection()));
    EXPECT_EQ(Labels(true), (Strings{"Fighter Level 1"}));
    EXPECT_EQ(Labels(false), (Strings{"Barbarian", "Bard", "Cleric", "Rogue", "Wizard"}));
    EXPECT_FALSE(Shown(view.MulticlassSection()));
    // Clicks through the canvas by path, so the button must be reachable on screen and not merely
    // exist.
    ASSERT_TRUE(phone.canvas.Click("Canvas/LevelUpView/Panel/Body/Viewport/Content/ChooseClass/Multiclass"));
    EXPECT_TRUE(Shown(view.MulticlassSection()));

    ChooseNew("Wizard");
    EXPECT_EQ(LastPrompt(), "Multiclassing to Wizard requires Intelligence 13");
    // A refusal leaves the user on the class page to choose again.
    EXPECT_TRUE(Shown(view.ChooseClassSection()));
    EXPECT_FALSE(Shown(view.ConfirmSection()));
}

TEST_F(LevelUpViewTest, ConfirmingSendsTheCharactersRecordFirstThenTheFeaturesThenTheRoll) {
    LevelUpView::Show(&hero);
    view.ExistingClasses().front()->Choose();
    ASSERT_TRUE(Shown(view.ConfirmSection()));
    // The fighter's d10 and the +2 from Constitution 14.
    EXPECT_EQ(view.AdditionalHPText().Text(), "1d10+2");
    EXPECT_EQ(view.ChoosenClassText().Text(), "Fighter");
    EXPECT_EQ(view.ClassLevelText().Text(), "1 -> 2");
    EXPECT_FALSE(Shown(view.MulticlassProficiencies()));
    EXPECT_FALSE(Shown(view.NoAbilitiesLabel()));
    ASSERT_EQ(view.Rows()->classAbilities.Rows().size(), 1u);
    EXPECT_EQ(view.Rows()->classAbilities.Rows().front()->ability->name, "Action Surge");

    // A 3 is below the d10's minimum of 6, so the gain is 6 + 2 = 8: the maximum goes from 12 to
    // 20 and current hit points from 10 to 18.
    const std::vector<ChangeData> records = Confirm(3);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front().Get("type"), "modify");
    EXPECT_EQ(records.front().Get("hpMax"), "20");
    EXPECT_EQ(records.front().Get("hp"), "18");
    EXPECT_NE(records.front().Get("Fighter")->find("level:2"), std::string::npos);
    EXPECT_EQ(records.back().Get("type"), "chat");
    EXPECT_EQ(records.back().Get("message"), "leveled up!");
    EXPECT_EQ(records.back().Get("rolls"), "HP Roll: 1d10: 3 = 3 (minimum of 6 used) +2");
    EXPECT_FALSE(view.ActiveSelf()) << "one level was due";
    EXPECT_EQ(hero.hpMax, 12) << "the character waits for its record";
}

TEST_F(LevelUpViewTest, TheHitDieGainsAtLeastItsMinimumAndAtLeastOne) {
    struct Case {
        int32_t hitDie;
        int32_t constitution;
        int32_t die;
        const char* shown;
        int32_t gain;
        const char* rolls;
    };
    // The minimum is half the die plus one and replaces a lower roll before the modifier is added.
    // A 3 on a d8 counts as 5, and +2 makes 7; a 1 on a d6 counts as 4, and -3 leaves 1. A 5 on a
    // d8 just meets the minimum and gets no note. A modifier of zero is not shown.
    for (const Case& c : {Case{8, 14, 3, "1d8+2", 7, "HP Roll: 1d8: 3 = 3 (minimum of 5 used) +2"},
                          Case{6, 4, 1, "1d6-3", 1, "HP Roll: 1d6: 1 = 1 (minimum of 4 used) -3"},
                          Case{8, 10, 5, "1d8", 5, "HP Roll: 1d8: 5 = 5 "},
                          Case{8, 8, 8, "1d8-1", 7, "HP Roll: 1d8: 8 = 8 -1"}}) {
        const CharacterClass ofClass = Fixture("Warden", c.hitDie);
        hero.classLevels = {ClassLevel(ofClass, StringMap::Parse("level:1"))};
        hero.constitution = c.constitution;
        LevelUpView::Show(&hero);
        view.ExistingClasses().front()->Choose();
        EXPECT_EQ(view.AdditionalHPText().Text(), c.shown);
        EXPECT_TRUE(Shown(view.NoAbilitiesLabel())) << "the fixture class has no features";
        const std::vector<ChangeData> records = Confirm(c.die);
        ASSERT_FALSE(records.empty()) << c.shown;
        // The records are never applied here, so each case starts again from 12 and 10.
        EXPECT_EQ(records.front().Get("hpMax"), std::to_string(12 + c.gain)) << c.shown;
        EXPECT_EQ(records.front().Get("hp"), std::to_string(10 + c.gain)) << c.shown;
        EXPECT_EQ(records.back().Get("rolls"), c.rolls) << c.shown;
    }
}

TEST_F(LevelUpViewTest, MulticlassRequirementsAskForEveryScoreOrAnyOne) {
    using Requirement = CharacterClass::MulticlassRequirement;
    // The closing flag decides how the scores combine: true asks for all of them, false for any
    // one.
    const CharacterClass both =
        Fixture("Knight", 10, Requirement{{AbilityType::Strength, AbilityType::Dexterity}, true});
    const CharacterClass either =
        Fixture("Scout", 8, Requirement{{AbilityType::Strength, AbilityType::Dexterity}, false});
    struct Case {
        const CharacterClass* ofClass;
        int32_t strength;
        int32_t dexterity;
        bool taken;
    };
    // 12 is one short of the required 13, so each case turns on a single point.
    for (const Case& c : {Case{&both, 12, 13, false}, Case{&both, 13, 12, false}, Case{&both, 13, 13, true},
                          Case{&either, 12, 13, true}, Case{&either, 12, 12, false}}) {
        hero.strength = c.strength;
        hero.dexterity = c.dexterity;
        LevelUpView::Show(&hero);
        // Called directly because the fixture classes have no button on the class page.
        view.ChooseClass(ClassLevel(*c.ofClass));
        const std::string label =
            c.ofClass->name + " " + std::to_string(c.strength) + "/" + std::to_string(c.dexterity);
        EXPECT_EQ(Shown(view.ConfirmSection()), c.taken) << label;
        if (!c.taken) {
            // The prompt names both scores either way; only the joining word tells the two rules
            // apart.
            EXPECT_EQ(LastPrompt(), "Multiclassing to " + c.ofClass->name + " requires Strength 13" +
                                        (c.ofClass == &both ? " and " : " or ") + "Dexterity 13")
                << label;
        } else {
            // A class not yet held counts from level 0.
            EXPECT_EQ(view.ClassLevelText().Text(), "0 -> 1") << label;
        }
    }
}

TEST_F(LevelUpViewTest, IntoRogueTheSkillIsStoredAsShownAndOnlyUnknownSkillsAreOffered) {
    hero.dexterity = 14;
    const std::vector<std::string>& skills = CharacterClassManager::rogue()->availableSkills;
    // Both are on the rogue's skill list, which is why exactly two fewer are offered below.
    hero.proficiencies = {"athletics", "perception"};
    LevelUpView::Show(&hero);
    ChooseNew("Rogue");
    ASSERT_TRUE(Shown(view.MulticlassProficiencies()));
    EXPECT_EQ(view.MulticlassProficienciesText().Text(), "light armor, 1 skill, and thieves' tools");
    ASSERT_TRUE(Shown(view.SkillDropdown()));
    const auto& offered = view.SkillDropdown().Options();
    EXPECT_EQ(offered.size(), skills.size() - 2);
    EXPECT_EQ(std::ranges::find(offered, "Athletics"), offered.end());
    EXPECT_EQ(std::ranges::find(offered, "Perception"), offered.end());
    const auto stealth = std::ranges::find(offered, "Stealth");
    ASSERT_NE(stealth, offered.end());
    view.SkillDropdown().Choose(static_cast<int32_t>(stealth - offered.begin()));
    PickExpertise();
    const std::vector<ChangeData> records = Confirm(6);
    ASSERT_FALSE(records.empty()) << LastPrompt();
    // The picked skill takes the place of "1 skill" in the granted list and keeps the dropdown's
    // capital letter, while the older entries stay in front as they were.
    EXPECT_EQ(records.front().Get("proficiencies"),
              "athletics,perception,light armor,Stealth,thieves' tools");

    hero.proficiencies.clear();
    for (const std::string& skill : skills) {
        // Lower case, as the hero's other proficiencies are stored. With every rogue skill known,
        // none is left to offer.
        hero.proficiencies.push_back(UnicodeCase::Lower(skill));
    }
    // The first confirmation was never applied, so the hero is still no rogue and the button is
    // there again.
    LevelUpView::Show(&hero);
    ChooseNew("Rogue");
    EXPECT_FALSE(Shown(view.SkillDropdown()));
    PickExpertise();
    const std::vector<ChangeData> again = Confirm(6);
    ASSERT_FALSE(again.empty()) << LastPrompt();
    const std::string stored = *again.front().Get("proficiencies");
    // With no skill to pick, the words "1 skill" are stored as they stand. The leading comma shows
    // that the older proficiencies come before them.
    EXPECT_NE(stored.find(",light armor,1 skill,thieves' tools"), std::string::npos) << stored;
}

TEST_F(LevelUpViewTest, ExperienceForTwoLevelsWaitsForTheLogAndOpensAgain) {
    // Enough for level 3, so another level is still due after this one and the view waits instead
    // of closing.
    hero.xp = 900;
    LevelUpView::Show(&hero);
    view.ExistingClasses().front()->Choose();
    testing::ScriptedRandom random;
    random.QueueInts({7});
    view.LevelUp();
    ASSERT_TRUE(scene.logs.pendingLog);
    EXPECT_TRUE(Shown(view.AgainLoading()));
    EXPECT_FALSE(Shown(view.ConfirmSection()));

    // The record comes back applied.
    Log echo = *scene.logs.pendingLog;
    // Applied by hand before the log is processed, because the view decides from the character's
    // new level what to show next.
    hero.UpdateProperties(echo.changes.front());
    echo.created_at = 1798286400000;
    ASSERT_TRUE(scene.logs.ValidateLog(&echo));
    // Processing the log is what ends the wait and brings back the class page.
    scene.logs.PostProcess(echo);
    EXPECT_FALSE(Shown(view.AgainLoading()));
    EXPECT_TRUE(Shown(view.ChooseClassSection()));
    EXPECT_EQ(Labels(true), (Strings{"Fighter Level 2"}));
}

TEST_F(LevelUpViewTest, ACharacterGoneOrALogRefusedLosesNothingAndOpensNothing) {
    hero.xp = 900;
    LevelUpView::Show(&hero);
    view.ExistingClasses().front()->Choose();
    // Occupies the single pending place, so the level-up below can't be sent.
    ASSERT_TRUE(scene.logs.SendChange(testing::LogScene::Chat("first")));
    {
        testing::ScriptedRandom random;
        random.QueueInts({7});
        view.LevelUp();
    }
    // The confirm page stays open, so the same choice can be confirmed again.
    EXPECT_TRUE(Shown(view.ConfirmSection())) << "another log was pending";
    EXPECT_FALSE(Shown(view.AgainLoading()));
    // Takes off the chat log, which frees the place for the second attempt.
    ASSERT_TRUE(scene.TakeSent());

    {
        testing::ScriptedRandom random;
        random.QueueInts({7});
        view.LevelUp();
    }
    // Copied while the log is pending; the character is deleted before the copy comes back.
    Log echo = *scene.logs.pendingLog;
    // Counted before the deletion, so any prompt caused by it or by the returning log would show.
    const std::size_t prompts = scene.dialog.History().size();
    scene.open.models.DeleteEntity("pc-1");
    echo.created_at = 1798286400000;
    ASSERT_TRUE(scene.logs.ValidateLog(&echo));
    scene.logs.PostProcess(echo);
    EXPECT_FALSE(Shown(view.ChooseClassSection())) << "the character is gone: nothing opens";
    EXPECT_EQ(scene.dialog.History().size(), prompts) << "and nothing is said";

    PlayerCharacter& other = scene.Make<PlayerCharacter>("pc-2", "Healer");
    other.classLevels = {ClassLevel(*CharacterClassManager::fighter(), StringMap::Parse("level:1"))};
    LevelUpView::Show(&other);
    view.ExistingClasses().front()->Choose();
    // This time the character goes before the confirmation, while the confirm page is open. No die
    // is queued, since confirming has to end before the roll.
    scene.open.models.DeleteEntity("pc-2");
    view.LevelUp();
    EXPECT_EQ(LastPrompt(), "Character no longer exists.");
    EXPECT_FALSE(view.ActiveSelf());
    // The user is told and the view closes, but no log goes out.
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(LevelUpViewTest, WithoutDialogOrCharacterNothingOpensAndADisconnectionHides) {
    LevelUpView::Show(nullptr);
    EXPECT_EQ(LastPrompt(), "No player character selected");
    EXPECT_FALSE(view.ActiveSelf());

    LevelUpView::Show(&hero);
    ASSERT_TRUE(view.ActiveSelf());
    // Losing the connection closes the view even though a character is being raised.
    scene.open.play.Disconnected(1000, "");
    EXPECT_FALSE(view.ActiveSelf());

    // A second scene in which no level-up view was created. Show finds none there and reports it.
    testing::LogScene bare;
    PlayerCharacter& alone = bare.Make<PlayerCharacter>("pc-9", "Alone");
    LevelUpView::Show(&alone);
    EXPECT_TRUE(bare.Reported("No level up view found"));
}

} // namespace
} // namespace talemoot
