/*
 * Opens the ability window for a spell, an ordinary action and a passive monster entry, and checks
 * the labels and buttons each one gets. Show fills the window from an ability, and Use then starts
 * the aiming. The fixture attaches the view to a phone canvas and gives a cleric Bless from an
 * altered catalogue. Widgets are found by their path in that canvas, so renaming a node breaks
 * these tests.
 */
#include "sheets/spells/SpecialInfoView.h"

#include "play/BasicActions.h"
#include "play/Targeting.h"
#include "rules/Monster.h"
#include "screens/common/FlashView.h"
#include "support/PhoneCanvas.h"
#include "support/SpellScene.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RichText.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

constexpr std::string_view content = "Canvas/SpecialInfoView/Panel/Body/Viewport/Content/";
constexpr std::string_view buttons = "Canvas/SpecialInfoView/Panel/Buttons/";

// Changes Bless alone. Its description carries tags so that a test can tell text shown as written
// from text read as markup.
std::vector<Spell> Catalogue() {
    std::vector<Spell> spells = testing::SpellScene::Catalogue();
    for (Spell& spell : spells) {
        if (spell.name == "Bless") {
            spell.school = Spell::School::enchantment;
            spell.longDescription = "Up to three <i>creatures</i> add a d4.";
            spell.higher_level = "One more creature per level.";
            spell.castingTime_s = "1 action";
            spell.duration_s = "Up to 1 minute";
            spell.concentration = true;
            spell.components = {Spell::Component::v, Spell::Component::s, Spell::Component::m};
            spell.additionalComponents = "a sprinkling of holy water";
            // Ranges count steps of 5 feet, so 6 is shown as 30ft. With both values equal the
            // window prints one number.
            spell.targetingOptions.range = 6;
            spell.targetingOptions.shortRange = 6;
        }
    }
    return spells;
}

class SpecialInfoViewTest : public ::testing::Test {
protected:
    SpecialInfoViewTest() {
        view.AttachView(phone.canvas);
        cleric.hpMax = cleric.hp = cleric.newHp = 10;
        cleric.mapId = "0";
    }

    std::string Text(std::string_view path) {
        return phone.LabelText(std::string(content) + std::string(path));
    }
    bool Shown(std::string_view path) { return phone.Visible(std::string(content) + std::string(path)); }
    bool ButtonShown(std::string_view name) {
        return phone.Visible(std::string(buttons) + std::string(name));
    }
    // Returns a shared pointer, so the ability can outlive the list it was found in. A missing
    // name throws, which fails the test here and not later on a null pointer.
    std::shared_ptr<Ability> AbilityOf(const Character& creature, std::string_view name) {
        for (auto& ability : creature.Abilities()) {
            if (ability->Name() == name) {
                return ability;
            }
        }
        throw std::logic_error("no ability " + std::string(name));
    }

    // Built first, with the altered catalogue, because the views and the cleric below are made
    // through it.
    testing::SpellScene spells{Catalogue()};
    testing::PhoneCanvas phone;
    FlashView& flash = spells.scene.env.scene.Create<FlashView>();
    SpecialInfoView& view = spells.scene.env.scene.Create<SpecialInfoView>();
    PlayerCharacter& cleric = spells.Hero(
        {{CharacterClassManager::cleric(), 1, {{"Cantrips", "Sacred Flame"}, {"prepared_spells", "Bless"}}}});
};

TEST(SpecialInfoViewRangeTest, EqualRangesShowOnceAndALongRangeAfterTheShortOne) {
    // The tuples hold the short range first: 16 and 64 steps give 16 x 5 = 80 and 64 x 5 = 320
    // feet.
    const std::vector<std::tuple<int32_t, int32_t, std::string>> cases{
        {6, 6, "30ft"}, {16, 64, "80 / 320ft"}, {0, 0, "self"}};
    for (const auto& [shortRange, range, shown] : cases) {
        TargetOptions options;
        options.shortRange = shortRange;
        options.range = range;
        EXPECT_EQ(AbilityRangeText(options), shown) << shortRange << " " << range;
    }
}

TEST_F(SpecialInfoViewTest, ASpellShowsItsSpellSectionWithTheSupportLineInBoldAndItsTextsAsWritten) {
    const auto bless = AbilityOf(cleric, "Bless");
    SpecialInfoView::Show(*bless);
    EXPECT_EQ(Text("Name"), "Bless");
    EXPECT_EQ(Text("Info"), "1st enchantment");
    EXPECT_TRUE(Shown("Spell"));
    EXPECT_EQ(Text("Spell/CastingTime/Value"), "1 action");
    EXPECT_EQ(Text("Spell/Components/Value"), "v, s, m, a sprinkling of holy water");
    EXPECT_EQ(Text("Spell/Duration/Value"), "Up to 1 minute");
    EXPECT_TRUE(Shown("Spell/Concentration"));
    EXPECT_FALSE(Shown("Spell/Ritual"));
    EXPECT_EQ(Text("RangeSection/Range/Value"), "30ft");

    const auto& description =
        dynamic_cast<ui::Label&>(*phone.canvas.Find(std::string(content) + "Description"));
    const auto runs = description.Runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs.front().bold);
    // The expected line follows Supported(), so the test holds whether or not Bless is fully
    // supported.
    const std::string support = dynamic_cast<SpellAbility&>(*bless).spell->Supported()
                                    ? "Compatible"
                                    : "Partially supported, GM assistance required.";
    EXPECT_EQ(runs.front().text, support);
    // The italic tags have to survive as characters; had they been read as markup, they would be
    // gone from the plain text.
    EXPECT_EQ(ui::PlainText(runs),
              support + "\nUp to three <i>creatures</i> add a d4.\n\nOne more creature per level.");
}

TEST_F(SpecialInfoViewTest, AnUnusableAbilityShowsTheMarkerWhichTellsWhy) {
    // Spends both first-level slots of a first-level cleric, so Bless is prepared but has nothing
    // to be cast with.
    cleric.variables.Set("used_spell_slots", "2,0,0,0,0,0,0,0,0");
    const auto bless = AbilityOf(cleric, "Bless");
    // Taken from the ability itself, so the flash is compared with whatever reason the rules give.
    const auto reason = dynamic_cast<ActiveAbility&>(*bless).ReasonCantUse();
    ASSERT_TRUE(reason);
    SpecialInfoView::Show(*bless);
    EXPECT_TRUE(ButtonShown("Unavailable"));
    EXPECT_FALSE(ButtonShown("Use"));
    ASSERT_TRUE(phone.canvas.Click(std::string(buttons) + "Unavailable"));
    EXPECT_EQ(flash.Text(), *reason);
}

TEST_F(SpecialInfoViewTest, UseFindsTheAbilityAgainAndAGoneCreatureOnlyHidesTheWindow) {
    const auto dodge = AbilityOf(cleric, "Dodge");
    ASSERT_TRUE(dynamic_cast<ActiveAbility&>(*dodge).CanUse());
    SpecialInfoView::Show(*dodge);
    EXPECT_FALSE(Shown("Spell"));
    EXPECT_EQ(Text("RangeSection/Range/Value"), "self");
    ASSERT_TRUE(ButtonShown("Use"));
    EXPECT_EQ(phone.LabelText(std::string(buttons) + "Use/Label"), "Use");
    EXPECT_FALSE(ButtonShown("Unavailable"));
    ASSERT_TRUE(phone.canvas.Click(std::string(buttons) + "Use"));
    EXPECT_FALSE(view.ActiveSelf());
    // The use started: its aim is open.
    EXPECT_TRUE(TargetSelector::Enabled());
    // Answers the aim opened by the first use before the window is shown again.
    EXPECT_TRUE(spells.AimAt({&cleric}));

    SpecialInfoView::Show(*dodge);
    // The creature goes while the window is open. The test still holds dodge, so the window has to
    // look its owner up again to notice that it is gone.
    spells.scene.open.models.DeleteEntity(cleric.id);
    view.Use();
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_FALSE(spells.scene.TakeSent());
}

TEST_F(SpecialInfoViewTest, APassiveEntryShowsOnlyItsTextsAndCannotBeUsed) {
    Monster& wolf = spells.scene.Make<Monster>("monster-1", "Wolf");
    wolf.abilities = {{"Keen Smell", "The <b>wolf</b> smells well.", 0}};
    const auto smell = AbilityOf(wolf, "Keen Smell");
    SpecialInfoView::Show(*smell);
    // The label's text includes its markup, so the expected sentence goes through LiteralText,
    // which makes the tags count as plain characters.
    EXPECT_EQ(Text("Description"), ui::LiteralText("The <b>wolf</b> smells well."));
    EXPECT_FALSE(Shown("RangeSection"));
    EXPECT_FALSE(Shown("Spell"));
    EXPECT_FALSE(ButtonShown("Use"));
    EXPECT_FALSE(ButtonShown("Unavailable"));
    // Both buttons are hidden, so the handlers are called directly. Each has to guard itself
    // against a passive entry, one with a flash and the other with a report.
    view.UnavailableClick();
    EXPECT_EQ(flash.Text(), "Non active abilty");
    view.Use();
    EXPECT_TRUE(spells.scene.Reported("Can't use non active ability"));
}

// Does without the fixture, because the fixture creates the very view that must be absent at
// first.
TEST(SpecialInfoViewWindowTest, ItReportsWithoutAWindowAndHidesWhenTheGameCloses) {
    testing::SpellScene spells;
    PlayerCharacter& hero = spells.Hero({{CharacterClassManager::cleric(), 1}});
    SpecialInfoView::Show(Dodge(&hero));
    EXPECT_TRUE(spells.scene.Reported("no SpecialInfoViews found"));

    SpecialInfoView& view = spells.scene.env.scene.Create<SpecialInfoView>();
    // The Dodge is a temporary that is gone after this statement, so the window must not need it
    // while a frame runs or the game closes.
    SpecialInfoView::Show(Dodge(&hero));
    spells.scene.Frames(1);
    ASSERT_TRUE(view.ActiveSelf());
    spells.scene.Close();
    EXPECT_FALSE(view.ActiveSelf());
}

} // namespace
} // namespace talemoot
