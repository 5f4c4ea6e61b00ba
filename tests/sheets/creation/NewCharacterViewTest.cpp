/*
 * Walks the character builder through its pages, from race to name, and checks the records that
 * Create sends. The fixture loads the board's content, draws a room and stores six known rolls, so
 * totals, hit points and positions can be worked out by hand. Tests press the page buttons and
 * choose options by their text, then read labels, prompts, stored settings or the sent log. Begin
 * starts the builder over, so one test can make several characters in turn. A sent log has to be
 * taken before another Create can succeed.
 */
#include "sheets/creation/NewCharacterView.h"

#include "board/BoardContent.h"
#include "board/ColorRandomizer.h"
#include "board/Map.h"
#include "board/ModelTemplate.h"
#include "platform/StoredSettings.h"
#include "play/Initiative.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "rules/Race.h"
#include "sheets/colours/ColorChooser.h"
#include "sheets/colours/Swatch.h"
#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "support/Room.h"
#include "sync/ChangeData.h"
#include "ui/Dropdown.h"
#include "ui/TextField.h"
#include "util/ListAndArrayExtensions.h"
#include "util/UnicodeCase.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using RollSet = NewCharacterView::RollSet;

const std::string content = "Canvas/NewCharacterView/Panel/Body/Viewport/Content/";
const std::string pageButtons = "Canvas/NewCharacterView/Panel/Buttons/";

class NewCharacterViewTest : public testing::CatalogueRoom {
protected:
    NewCharacterViewTest() {
        // Models and maps are filled before the room is drawn. The hero's square matters later: it
        // is the one the test of a full room leaves out when it places goblins.
        BoardContent::Load(BoardContent::BesideProgram()).ApplyTo(scene.maps, scene.open.models);
        testing::DrawRoom(scene.maps);
        hero.SetPositionInt({5, 3});
        scene.open.models.MapUpdated();
        scene.open.models.RefreshMap();
        builder.AttachView(phone.canvas);
        // In slot order: Strength 8, Dexterity 15, Constitution 14, Intelligence 12, Wisdom 10,
        // Charisma 13. The expected totals below rest on these values.
        settings.SetString("rolls", "8,15,14,12,10,13");
    }

    // Casting to a reference throws if the path leads to another kind of control, so a wrong path
    // ends the test here.
    ui::Dropdown& DropdownAt(const std::string& path) {
        return dynamic_cast<ui::Dropdown&>(*phone.canvas.Find(content + path));
    }
    std::string Text(const std::string& path) { return phone.LabelText(content + path); }
    // Layout runs first because a page change moves things and the click needs current rectangles.
    // ASSERT needs a void function and leaves only this helper, not the calling test.
    void Page(const char* button) {
        phone.canvas.Layout();
        ASSERT_TRUE(phone.canvas.Click(pageButtons + button)) << button;
    }
    // Begin, then the race and the class by name, through every page to the name page.
    void ToNamePage(const Race& race, const CharacterClass& characterClass, const std::string& name) {
        // Skills and equipment keep their preselected options. A test can still change them
        // afterwards, since Choose reaches the dropdowns of pages already passed and Create reads
        // them at the end.
        builder.Begin();
        Choose("Race/RaceDropdown", race.name);
        Page("ChooseRace");
        Choose("Class/ClassDropdown", characterClass.name);
        Page("ChooseClass");
        Page("ChooseStats");
        Page("ChooseStartingEquipment");
        Page("ChooseModel");
        dynamic_cast<ui::TextField&>(*phone.canvas.Find(content + "Name/NameField")).SetText(name);
    }
    // Looks the option up by its text, so a change in the order of the options does not break the
    // tests.
    void Choose(const std::string& path, const std::string& option) {
        ui::Dropdown& dropdown = DropdownAt(path);
        for (std::size_t i = 0; i < dropdown.Options().size(); ++i) {
            if (dropdown.Options()[i] == option) {
                dropdown.Choose(static_cast<int32_t>(i));
                return;
            }
        }
        FAIL() << option << " not offered by " << path;
    }
    GenericEntity& Preview() const {
        GenericEntity* shown = builder.previewEntity.Get();
        // ASSERT cannot be used in a function that returns a value, so a missing preview is thrown
        // instead.
        if (shown == nullptr) {
            throw std::logic_error("no preview");
        }
        return *shown;
    }
    std::string LastPrompt() const {
        return scene.dialog.History().empty() ? "" : scene.dialog.History().back();
    }
    // A player character of the catalogue standing on the square, registered.
    void PlaceAdventurer(const std::string& id, engine::Vector2Int square) {
        scene.open.models.ProcessPlace(testing::LogScene::Place(id, "adventurer"));
        Entity& made = *scene.open.models.GetEntity(id);
        // Map and square are set after the entity is placed, so both refresh calls have to follow
        // before the models count it as standing there.
        made.mapId = "0";
        made.SetPositionInt(square);
        scene.open.models.MapUpdated();
        scene.open.models.RefreshMap();
    }

    // Declaration order matters: the class manager is created before the builder, and settings
    // must exist before it is passed to the builder.
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    platform::MemoryStoredSettings settings;
    NewCharacterView& builder = scene.env.scene.Create<NewCharacterView>(settings);
    testing::PhoneCanvas phone;
};

TEST_F(NewCharacterViewTest, StoredRollsAreReadValueByValueAndBadOnesReported) {
    struct Case {
        const char* stored;
        std::optional<RollSet> rolls;
        Strings reports;
    };
    // A single bad value becomes 3 and the others stay; a wrong count discards the whole set. In
    // the second row x cannot be parsed and 20 is above 18, so both turn into 3, each with its own
    // report. 99999999999 does not fit 32 bits and is reported as out of range, not as unparsable.
    const std::vector<Case> cases{
        {"18,3,17,4,16,5", RollSet{18, 3, 17, 4, 16, 5}, {}},
        {"18,x,17,4,16,20",
         RollSet{18, 3, 17, 4, 16, 3},
         {"rollString could not be parsed: 18,x,17,4,16,20", "rollString out of range: 18,x,17,4,16,20"}},
        {"18,3,17,4,16,99999999999",
         RollSet{18, 3, 17, 4, 16, 3},
         {"rollString out of range: 18,3,17,4,16,99999999999"}},
        {"18,3,17", std::nullopt, {"invalid number of rolls in stored settings: 18,3,17"}},
    };
    for (const Case& each : cases) {
        // Reports pile up over the cases, so only those added since this point are compared.
        const std::size_t before = scene.env.Reports().size();
        EXPECT_EQ(NewCharacterView::ParseRolls(each.stored), each.rolls) << each.stored;
        const Strings all = scene.env.Reports();
        const Strings reports(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_EQ(reports, each.reports) << each.stored;
    }
    // The highest maximum, then the highest sum.
    EXPECT_EQ(
        NewCharacterView::BestSet({{16, 14, 12, 10, 9, 9}, {18, 10, 10, 10, 10, 8}, {18, 15, 14, 10, 8, 6}}),
        (RollSet{18, 15, 14, 10, 8, 6}));
}

TEST_F(NewCharacterViewTest, ABadCountRollsSixNewValuesAndStoresThemUntilACharacterIsMade) {
    // Three values instead of six, so Begin must discard them.
    settings.SetString("rolls", "18,3,17");
    builder.Begin();
    const std::optional<std::string> stored = settings.Find("rolls");
    ASSERT_TRUE(stored);
    // The new values are random, so the stored text is parsed back and compared with what the
    // slots show.
    const std::optional<RollSet> rolled = NewCharacterView::ParseRolls(*stored);
    ASSERT_TRUE(rolled);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(builder.rollSlots[i]->draggable->roll, (*rolled)[i]);
    }
    // Opened again, the same values.
    builder.Begin();
    EXPECT_EQ(settings.Find("rolls"), stored);
}

TEST_F(NewCharacterViewTest, TotalsStopAtTwentyAndModifiersRoundDown) {
    builder.Begin();
    RollSlot& slot = *builder.rollSlots[0];
    // 19 + 2 would be 21; the total stops at 20 while the increase is still shown in full. The
    // modifier follows the capped total: (20 - 10) / 2 = 5.
    slot.SetRoll(19);
    slot.SetIncrease(2);
    EXPECT_EQ(slot.totalText->Text(), "+2=20");
    EXPECT_EQ(slot.modifierText->Text(), "+5");
    // (3 - 10) / 2 is -3.5 and must become -4, and 9 gives -0.5 and must become -1. Plain integer
    // division would cut these to -3 and 0.
    slot.SetRoll(3);
    slot.SetIncrease(0);
    EXPECT_EQ(slot.totalText->Text(), "+0=3");
    EXPECT_EQ(slot.modifierText->Text(), "-4");
    slot.SetRoll(9);
    EXPECT_EQ(slot.modifierText->Text(), "-1");
    // An ability without skills still gets its line, with "none" in place of a list.
    EXPECT_NE(RollSlot::InfoText(AbilityType::Strength).find("\n\nStrength Skills: Athletics"),
              std::string::npos);
    EXPECT_NE(RollSlot::InfoText(AbilityType::Constitution).find("Constitution Skills: none"),
              std::string::npos);
}

TEST_F(NewCharacterViewTest, ARollDraggedOntoAnotherSlotChangesPlacesWithIt) {
    builder.Begin();
    Choose("Race/RaceDropdown", "Dwarf");
    Page("ChooseRace");
    Choose("Class/ClassDropdown", "Fighter");
    Page("ChooseClass");
    // The rectangles read below are right only after a layout of the page just opened.
    phone.canvas.Layout();
    const std::string dexterity = content + "Stats/Dexterity/Roll";
    const engine::Rect from = phone.canvas.Find(dexterity)->GetRect();
    const engine::Rect to = phone.canvas.Find(content + "Stats/Strength/Total")->GetRect();
    const engine::Vector2 start{from.x + from.width / 2, from.y + from.height / 2};
    // The drop lands on the Total label, 4 units inside its left edge, not on the roll itself:
    // other parts of a slot accept a roll too.
    const engine::Vector2 end{to.x + 4, to.y + to.height / 2};
    ASSERT_TRUE(phone.canvas.Drag(dexterity, ui::DragPhase::begin, start));
    phone.canvas.Layout();
    ASSERT_TRUE(phone.canvas.Drag(dexterity, ui::DragPhase::step, end));
    // The copy that follows the pointer lies under it now, and lets the drop through.
    phone.canvas.Layout();
    ASSERT_TRUE(phone.canvas.Drag(dexterity, ui::DragPhase::end, end));
    // Strength had 8 and Dexterity 15, and they have changed places. Constitution took no part and
    // keeps 14 + 2 for the dwarf.
    EXPECT_EQ(Text("Stats/Strength/Total"), "+0=15");
    EXPECT_EQ(Text("Stats/Strength/Modifier"), "+2");
    EXPECT_EQ(Text("Stats/Dexterity/Total"), "+0=8");
    EXPECT_EQ(Text("Stats/Dexterity/Modifier"), "-1");
    EXPECT_EQ(Text("Stats/Constitution/Total"), "+2=16");
    EXPECT_EQ(Text("Stats/Constitution/Modifier"), "+3");

    // Dropped where no slot is, nothing moves.
    ASSERT_TRUE(phone.canvas.Drag(dexterity, ui::DragPhase::begin, start));
    ASSERT_TRUE(phone.canvas.Drag(dexterity, ui::DragPhase::end, {2, 2}));
    EXPECT_EQ(Text("Stats/Dexterity/Total"), "+0=8");
    EXPECT_EQ(Text("Stats/Strength/Total"), "+0=15");
}

TEST_F(NewCharacterViewTest, TheRaceAndClassPagesTellWhatTheChoiceGives) {
    builder.Begin();
    // Begin already selects a race and fills the page, before the user has chosen anything.
    EXPECT_EQ(Text("Race/Increase"), "+1 Str +1 Dex +1 Con +1 Int +1 Wis +1 Cha ");
    EXPECT_EQ(Text("Race/Speed"), "30ft");
    Choose("Race/RaceDropdown", "Dwarf");
    EXPECT_EQ(Text("Race/Increase"), "+2 Con ");
    EXPECT_EQ(Text("Race/Speed"), "25ft");
    EXPECT_EQ(builder.raceAbilities->Rows().size(), 5U);
    Race still;
    // Only a positive increase is worth a mention: zeros and the -1 both leave the text empty.
    still.abilityScoreIncreases = {0, -1, 0, 0, 0, 0};
    EXPECT_EQ(NewCharacterView::IncreaseText(still), "");
    Page("ChooseRace");

    Choose("Class/ClassDropdown", "Barbarian");
    // The first level gives the die's maximum, 12. The fixed value offered for later levels is the
    // die's average of 6.5, rounded up to 7.
    EXPECT_EQ(Text("Class/InitialHP"), "12");
    EXPECT_EQ(Text("Class/LevelUpHP"), "1d12 (or 7)");
    const CharacterClass& barbarian = *CharacterClassManager::barbarian();
    EXPECT_EQ(barbarian.proficiencies.size(), 7U);
    EXPECT_EQ(Text("Class/Proficiencies"), ListAndArrayExtensions::Join(barbarian.proficiencies, ", "));
    Page("ChooseClass");
    EXPECT_EQ(Text("Stats/Recommended"),
              "Primary abilities for Barbarian: Strength, Dexterity, and Constitution");

    // A single primary ability takes the singular wording; the Barbarian's three took the plural,
    // with commas and a final "and".
    builder.Begin();
    Page("ChooseRace");
    Choose("Class/ClassDropdown", "Wizard");
    Page("ChooseClass");
    EXPECT_EQ(Text("Stats/Recommended"), "Primary ability for Wizard: Intelligence");
}

TEST_F(NewCharacterViewTest, OneSkillChosenTwiceKeepsTheClassPage) {
    builder.Begin();
    Page("ChooseRace");
    Choose("Class/ClassDropdown", "Fighter");
    // The two pickers start on different skills. The other tests rely on this when they pass the
    // class page without choosing any.
    EXPECT_EQ(DropdownAt("Class/Skills/Skill0")
                  .Options()[static_cast<std::size_t>(DropdownAt("Class/Skills/Skill0").Index())],
              "Acrobatics");
    EXPECT_EQ(DropdownAt("Class/Skills/Skill1")
                  .Options()[static_cast<std::size_t>(DropdownAt("Class/Skills/Skill1").Index())],
              "Animal Handling");
    // Going straight to Athletics in both makes the clash; the check comes with the page button,
    // not with the choice.
    Choose("Class/Skills/Skill0", "Athletics");
    Choose("Class/Skills/Skill1", "Athletics");
    Page("ChooseClass");
    EXPECT_EQ(LastPrompt(), "Can't choose skill twice: Athletics");
    EXPECT_TRUE(phone.Visible(content + "Class"));
    // Changing one of the two pickers is enough for the same button to lead on.
    Choose("Class/Skills/Skill1", "Acrobatics");
    Page("ChooseClass");
    EXPECT_TRUE(phone.Visible(content + "Stats"));
}

TEST_F(NewCharacterViewTest, CreateSendsTheCharacterItsFeaturesItsItemsAndItsAppearanceInOneLog) {
    // The adventurer gives Create a square to look near, and signing in as a player decides who
    // owns the new character.
    PlaceAdventurer("100000009", {2, 2});
    scene.open.SignInAs(scene.open.ann);
    ToNamePage(Race::dwarf, *CharacterClassManager::fighter(), "Flintwise");
    ASSERT_TRUE(builder.Create());
    const std::optional<std::vector<ChangeData>> sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    // The character comes first in the log, because the records after it name it as their parent.
    const ChangeData& place = sent->front();
    EXPECT_EQ(place.Get("type"), "place");
    EXPECT_EQ(place.Get("name"), "Flintwise");
    EXPECT_EQ(place.Get("race"), "Dwarf");
    EXPECT_EQ(place.Get("player_id"), "p-ann");
    EXPECT_EQ(place.Get("languages"), "dwarvish, common");
    // Constitution 14 and 2 for a dwarf: 16, a modifier of 3 on a d10.
    EXPECT_EQ(place.GetInt("hpMax"), 13);
    EXPECT_EQ(place.GetInt("hp"), 13);
    EXPECT_EQ(place.GetInt("constitution"), 16);
    EXPECT_TRUE(place.Get("materials"));
    // The first two are the untouched skill pickers' options, stored in lower case. The warhammer
    // is something a dwarf knows whatever the class.
    const Strings proficiencies = place.GetList("proficiencies").value_or(Strings{});
    for (const char* wanted : {"acrobatics", "animal handling", "battleaxe", "warhammer"}) {
        EXPECT_NE(std::ranges::find(proficiencies, wanted), proficiencies.end()) << wanted;
    }
    const std::optional<engine::Vector2Int> square = place.GetVector2Int("position");
    ASSERT_TRUE(square);
    // At most one step away on each axis and not the square itself: one of the eight neighbours of
    // the adventurer.
    EXPECT_LE(std::abs(square->x - 2), 1);
    EXPECT_LE(std::abs(square->y - 2), 1);
    EXPECT_NE(*square, (engine::Vector2Int{2, 2}));
    // The class is kept under its own name, as a nested map in text form.
    EXPECT_EQ(StringMap::Parse(*place.Get("Fighter")).GetInt("level"), 1);
    // Then the equipment inside it, then the chat line.
    const std::string id = *place.Get("entity_id");
    ASSERT_GE(sent->size(), 3U);
    Strings holders{id};
    // The bounds leave out the character in front and the chat line at the back. holders grows
    // with each record, so an item sent before the pack that holds it would fail here.
    for (std::size_t i = 1; i + 1 < sent->size(); ++i) {
        EXPECT_EQ((*sent)[i].Get("type"), "place");
        // In the character, or in a pack placed before it.
        EXPECT_NE(std::ranges::find(holders, (*sent)[i].Get("parent_id").value_or("")), holders.end()) << i;
        holders.push_back((*sent)[i].Get("entity_id").value_or(""));
    }
    EXPECT_EQ((*sent)[1].Get("parent_id"), id);
    EXPECT_EQ(sent->back().Get("type"), "chat");
    EXPECT_EQ(sent->back().Get("message"), "has appeared.");
    // Nothing of the temporary character stays; the builder closed and forgot the rolls.
    EXPECT_EQ(scene.open.models.GetEntity(id), nullptr);
    EXPECT_FALSE(builder.ActiveSelf());
    EXPECT_FALSE(settings.HasKey("rolls"));
}

TEST_F(NewCharacterViewTest, CreateRefusesAndSendsNothing) {
    // Spaces alone count as no name.
    ToNamePage(Race::human, *CharacterClassManager::fighter(), "   ");
    EXPECT_FALSE(builder.Create());
    EXPECT_EQ(LastPrompt(), "Name is required.");

    ToNamePage(Race::human, *CharacterClassManager::cleric(), "Ode");
    // Chosen after the equipment page was passed, so Create itself has to notice that the cleric
    // lacks the proficiency.
    Choose("Equipment/Choices/Choice", "warhammer (if proficient)");
    // Create builds a temporary character before it can refuse; an unchanged count shows that
    // nothing of it stays registered.
    const std::size_t before = scene.open.models.Count();
    EXPECT_FALSE(builder.Create());
    EXPECT_EQ(LastPrompt(), "You're not proficient in using warhammer. Please select a different item");
    EXPECT_FALSE(scene.TakeSent());
    EXPECT_EQ(scene.open.models.Count(), before);
    EXPECT_TRUE(phone.Visible(content + "Name"));

    // A dwarf has the proficiency.
    ToNamePage(Race::dwarf, *CharacterClassManager::cleric(), "Ode");
    Choose("Equipment/Choices/Choice", "warhammer (if proficient)");
    EXPECT_TRUE(builder.Create());
    const std::optional<std::vector<ChangeData>> sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(std::ranges::any_of(
        *sent, [](const ChangeData& record) { return record.Get("model") == "warhammer"; }));

    // Set only for this attempt and put back below, so the next refusal has another cause.
    scene.maps.CurrentMap()->world = true;
    ToNamePage(Race::dwarf, *CharacterClassManager::cleric(), "Ode");
    EXPECT_FALSE(builder.Create());
    EXPECT_EQ(LastPrompt(), "Can't add character to the world map.");
    scene.maps.CurrentMap()->world = false;

    // Every square of the room and its doorway taken.
    for (int x = 0; x <= 6; ++x) {
        for (int y = 0; y <= 4; ++y) {
            if (x != 5 || y != 3) {
                Place("goblin", {x, y});
            }
        }
    }
    scene.open.models.MapUpdated();
    scene.open.models.RefreshMap();
    ToNamePage(Race::dwarf, *CharacterClassManager::cleric(), "Ode");
    EXPECT_FALSE(builder.Create());
    EXPECT_EQ(LastPrompt(), "No free spots were found");
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(NewCharacterViewTest, ARefusedSendKeepsTheBuilderOnTheNamePageWithEveryChoice) {
    // The first log is deliberately not taken with TakeSent, which is what keeps it pending.
    ToNamePage(Race::dwarf, *CharacterClassManager::fighter(), "Flintwise");
    ASSERT_TRUE(builder.Create());
    // The first log is still pending: the next one is refused.
    ToNamePage(Race::dwarf, *CharacterClassManager::barbarian(), "Second");
    // The second attempt differs in class and name, so what is found afterwards must come from it
    // and not from the first.
    EXPECT_FALSE(builder.Create());
    EXPECT_TRUE(builder.ActiveSelf());
    EXPECT_TRUE(phone.Visible(content + "Name"));
    EXPECT_EQ(dynamic_cast<ui::TextField&>(*phone.canvas.Find(content + "Name/NameField")).Text(), "Second");
    // The successful Create forgot the rolls and Begin stored new ones. A refused send must keep
    // them, or the user would get other values on a second try.
    EXPECT_TRUE(settings.HasKey("rolls"));
}

TEST_F(NewCharacterViewTest, TheGmInGmModeMakesAnUnownedCharacterAndTheSecondOfAClassHoldsOnlyItsOwnSkills) {
    // Nobody signs in here, so the room's own user, the GM, makes the character and it gets no
    // player.
    ToNamePage(Race::human, *CharacterClassManager::fighter(), "First");
    Choose("Class/Skills/Skill0", "Athletics");
    ASSERT_TRUE(builder.Create());
    // Taking the log also clears the way for the second Create.
    const std::optional<std::vector<ChangeData>> first = scene.TakeSent();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->front().Get("player_id"), "none");

    ToNamePage(Race::human, *CharacterClassManager::fighter(), "Second");
    // Both characters share one class object. A pick must go into the character's own list: added
    // to the class, the first one's athletics would turn up in the second, whose picker stayed on
    // acrobatics.
    EXPECT_EQ(Text("Class/Proficiencies"),
              ListAndArrayExtensions::Join(CharacterClassManager::fighter()->proficiencies, ", "));
    ASSERT_TRUE(builder.Create());
    const std::optional<std::vector<ChangeData>> second = scene.TakeSent();
    ASSERT_TRUE(second);
    const Strings skills = second->front().GetList("proficiencies").value_or(Strings{});
    EXPECT_EQ(std::ranges::find(skills, "athletics"), skills.end());
    EXPECT_NE(std::ranges::find(skills, "acrobatics"), skills.end());
}

TEST_F(NewCharacterViewTest, DuringInitiativeTheNewCharacterEntersItInTheSameLogAfterItsItems) {
    // A current entry and a list with the hero in it are what make initiative count as running.
    scene.open.game->current_initiative = hero.id;
    scene.open.game->initiatives = {Initiative{10, 10, hero.id}};
    ToNamePage(Race::human, *CharacterClassManager::barbarian(), "Brakka");
    // A d12 and Constitution 13 + 1.
    builder.rollSlots[2]->SetRoll(13);
    ASSERT_TRUE(builder.Create());
    const std::optional<std::vector<ChangeData>> sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    // Constitution 14 has a modifier of 2, and 12 + 2 = 14.
    EXPECT_EQ(sent->front().GetInt("hpMax"), 14);
    const auto javelins = std::ranges::find_if(
        *sent, [](const ChangeData& record) { return record.Get("model") == "javelin"; });
    ASSERT_NE(javelins, sent->end());
    // The four javelins travel as one record with a count.
    EXPECT_EQ(javelins->GetInt("count"), 4);
    Strings kinds;
    for (const ChangeData& record : *sent) {
        kinds.push_back(record.Get("type").value_or("") + " " + record.Get("message").value_or(""));
    }
    // Only the last three records matter here. The game record has no message, which leaves the
    // space after "game".
    const Strings tail(kinds.end() - 3, kinds.end());
    EXPECT_EQ(tail, (Strings{"chat has appeared.", "game ", "chat entered initiative."}));
}

TEST_F(NewCharacterViewTest, TheModelPageShowsAnInertPreviewOnlyThePreviewCameraSees) {
    builder.Begin();
    Page("ChooseRace");
    Page("ChooseClass");
    Page("ChooseStats");
    Page("ChooseStartingEquipment");
    // Three models are the basis for the wrap-around checked below.
    ASSERT_EQ(builder.modelTemplates.size(), 3U);
    GenericEntity* preview = &Preview();
    // The preview is deliberately not an Entity, so it cannot be taken for something placed on the
    // board.
    EXPECT_EQ(dynamic_cast<Entity*>(preview), nullptr);
    EXPECT_EQ(preview->Layer(), "offScreenEntities");
    EXPECT_FALSE(scene.open.cameras.mainCamera.Sees(preview->Layer()));
    EXPECT_TRUE(scene.open.cameras.previewCamera.active);
    EXPECT_TRUE(scene.open.cameras.previewCamera.Sees(preview->Layer()));
    EXPECT_EQ(preview->Materials(), builder.materialsForModel[0]);

    const std::string first = preview->model;
    // Three steps over three models lead back to the first, and one step back from there wraps to
    // the last.
    for (int i = 0; i < 3; ++i) {
        builder.NextModel();
    }
    EXPECT_EQ(Preview().model, first);
    builder.PrevModel();
    // The preview is fetched anew after each step, so it does not matter whether the same object
    // is reused.
    EXPECT_EQ(Preview().model, "wayfarer");
    EXPECT_NE(Preview().GetComponent<ColorRandomizer>(), nullptr);

    // Leaving the model page must stop the preview camera.
    Page("ChooseModel");
    EXPECT_FALSE(scene.open.cameras.previewCamera.active);
    builder.Close();
    // Closing hides the preview but does not remove it; the helper would throw if it were gone.
    EXPECT_FALSE(Preview().ActiveSelf());
}

TEST_F(NewCharacterViewTest, TheColoursButtonRecoloursThePreviewAndTheCharacterIsMadeInTheChosenColours) {
    ColorChooser& chooser = scene.env.scene.Create<ColorChooser>();
    chooser.AttachView(phone.canvas);
    PlaceAdventurer("100000009", {2, 2});
    scene.open.SignInAs(scene.open.ann);
    builder.Begin();
    for (const char* page : {"ChooseRace", "ChooseClass", "ChooseStats", "ChooseStartingEquipment"}) {
        Page(page);
    }
    const auto index = static_cast<std::size_t>(builder.modelIndex);
    // A copy of the lists, to compare with after the swatch is clicked.
    const std::vector<engine::Materials> before = builder.materialsForModel.at(index);

    phone.canvas.Layout();
    ASSERT_TRUE(phone.canvas.Click(content + "Model/Buttons/EditColors"));
    ASSERT_TRUE(chooser.Shown());
    // The chooser works on the builder's own preview, so its colours show there at once.
    ASSERT_EQ(chooser.Model(), &Preview());
    // The chooser over the builder has the preview camera draw into its own area.
    phone.canvas.Layout();
    scene.Frames(1);
    EXPECT_EQ(scene.open.cameras.previewCamera.viewport, chooser.previewArea->GetRect());
    // The mesh and material are noted now, because the same place is looked up again in the
    // builder and in the sent record once the chooser has closed.
    const auto mesh = static_cast<std::size_t>(chooser.currentMesh);
    const auto at = static_cast<std::size_t>(chooser.currentIndex);
    // The pure colour of the first hue row: red.
    const engine::Color red{1, 0, 0, 1};
    ASSERT_EQ(chooser.swatches.at(9 + 4)->color, red);
    chooser.swatches.at(9 + 4)->Click();
    // A click recolours the preview straight away, while the builder's own materials wait for OK.
    EXPECT_EQ(Preview().Materials().at(mesh).at(at)->BaseColor(), red);
    EXPECT_EQ(builder.materialsForModel.at(index), before) << "nothing is kept before OK";
    ASSERT_TRUE(phone.canvas.Click("Canvas/ColorChooser/Panel/Buttons/Ok"));
    EXPECT_FALSE(chooser.Shown());
    EXPECT_FALSE(scene.TakeSent()) << "the builder's preview is no placed thing";
    EXPECT_EQ(builder.materialsForModel.at(index).at(mesh).at(at)->BaseColor(), red);
    EXPECT_EQ(Preview().Materials(), builder.materialsForModel.at(index));
    EXPECT_TRUE(scene.open.cameras.previewCamera.active) << "the builder still shows its preview";

    Page("ChooseModel");
    dynamic_cast<ui::TextField&>(*phone.canvas.Find(content + "Name/NameField")).SetText("Flintwise");
    ASSERT_TRUE(builder.Create());
    const std::optional<std::vector<ChangeData>> sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    // The chosen red has to survive the way through the builder's materials into the character's
    // record.
    const auto materials = sent->front().GetMaterials("materials");
    ASSERT_TRUE(materials);
    EXPECT_EQ(materials->at(mesh).at(at)->BaseColor(), red);
}

TEST_F(NewCharacterViewTest, ACharacterOnAnotherMapIsNoReferenceTheMapsCentreIs) {
    PlaceAdventurer("100000009", {5, 0});
    // Moving the adventurer to another map takes away the only player character Create could place
    // the new one beside. The refresh calls are repeated because the map changed after placing.
    scene.open.models.GetEntity("100000009")->mapId = "elsewhere";
    scene.open.models.MapUpdated();
    scene.open.models.RefreshMap();
    // The expected square comes from the same search started at the map's centre, so no
    // coordinates are fixed here. It must be asked before Create.
    const std::optional<engine::Vector2Int> expected =
        scene.open.models.FreeSpotNear(scene.maps.MapCenter(), {1, 1}, -1, nullptr, false);
    // Without this, two empty positions would compare equal and the test would pass for nothing.
    ASSERT_TRUE(expected);
    ToNamePage(Race::human, *CharacterClassManager::fighter(), "Centred");
    ASSERT_TRUE(builder.Create());
    const std::optional<std::vector<ChangeData>> sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->front().GetVector2Int("position"), expected);
}

TEST_F(NewCharacterViewTest, ABardGetsAsManySkillAndInstrumentPickersAsItAsksAndKeepsEveryPick) {
    ToNamePage(Race::human, *CharacterClassManager::bard(), "Lute");
    // ToNamePage touched none of the six pickers, so their preselected options are the picks that
    // must arrive.
    ASSERT_EQ(builder.skillDropdowns.size(), 3U);
    ASSERT_EQ(builder.instrumentDropdowns.size(), 3U);
    EXPECT_TRUE(builder.instrumentDropdowns[2]->IsActive());
    EXPECT_TRUE(builder.musicalInstrumentsSection->IsActive());
    ASSERT_TRUE(builder.Create());
    const std::optional<std::vector<ChangeData>> sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    const Strings proficiencies = sent->front().GetList("proficiencies").value_or(Strings{});
    for (std::size_t i = 0; i < 3; ++i) {
        // The options are shown with capitals but sent in lower case, so each pick is lowered
        // before the search.
        for (const auto* dropdowns : {&builder.skillDropdowns, &builder.instrumentDropdowns}) {
            const ui::Dropdown& picker = *(*dropdowns)[i];
            const std::string pick =
                UnicodeCase::Lower(picker.Options()[static_cast<std::size_t>(picker.Index())]);
            EXPECT_NE(std::ranges::find(proficiencies, pick), proficiencies.end()) << pick;
        }
    }
    // A fighter after it hides the pickers it does not ask for.
    ToNamePage(Race::human, *CharacterClassManager::fighter(), "Blade");
    // The third picker is still in the list and merely inactive: pickers are hidden, not removed,
    // so check IsActive rather than the size.
    EXPECT_FALSE(builder.skillDropdowns[2]->IsActive());
    EXPECT_FALSE(builder.musicalInstrumentsSection->IsActive());
}

TEST_F(NewCharacterViewTest, NoTemporaryCharacterOutlivesCreateOnAnyPath) {
    const auto characters = [this] {
        std::size_t live = 0;
        // A destroyed character may still be listed, so it is not counted.
        for (const PlayerCharacter* each : scene.env.scene.FindAll<PlayerCharacter>()) {
            live += each->Destroyed() ? 0U : 1U;
        }
        return live;
    };
    const std::size_t before = characters();
    // This path is refused for the missing proficiency, the one below succeeds; the count must
    // return to its start after both.
    ToNamePage(Race::human, *CharacterClassManager::cleric(), "Ode");
    Choose("Equipment/Choices/Choice", "warhammer (if proficient)");
    EXPECT_FALSE(builder.Create());
    // A frame passes before counting, so that cleaning up at the end of a frame is allowed for.
    scene.env.Frames(1);
    EXPECT_EQ(characters(), before);
    ToNamePage(Race::dwarf, *CharacterClassManager::cleric(), "Ode");
    EXPECT_TRUE(builder.Create());
    scene.env.Frames(1);
    EXPECT_EQ(characters(), before);
    EXPECT_EQ(scene.open.models.PlayerCharacters().size(), 0U);
}

TEST(NewCharacterViewBareTest, WithoutPlayerCharacterModelsBeginReportsAndOpensNothing) {
    // A plain scene without the catalogue, which is why this test does not use the fixture: the
    // fixture would load the models.
    testing::LogScene bare;
    platform::MemoryStoredSettings stored;
    NewCharacterView& empty = bare.env.scene.Create<NewCharacterView>(stored);
    testing::PhoneCanvas phone;
    empty.AttachView(phone.canvas);
    // With nothing to show on the model page, Begin gives up before it opens, with one report and
    // no exception.
    empty.Begin();
    EXPECT_FALSE(empty.ActiveSelf());
    EXPECT_EQ(bare.env.Reports(), Strings{"no player character models to make a character of"});
}

} // namespace
} // namespace talemoot
