// The details panel as the GM: a tap on the ogre shows its details with edit controls behind the
// details tab; its hit points set to 0 and saved reach the other device as a dead, fallen ogre, whose
// effects page lists prone with its rule; the add-effect dialog puts it to sleep; the scale slider
// grows it on the board until Cancel. As a player: the own character's whole sheet, and of the ogre
// only what every player may see. At a phone's and a tablet's size, with screenshots of each step.
#include "AppWindow.h"
#include "OgreKeep.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "rules/ConditionDescriptions.h"
#include "rules/Entity.h"
#include "server/TestServer.h"
#include "sheets/details/AddEffectView.h"
#include "support/LogScene.h"
#include "sync/APIWrapper.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

namespace talemoot {
namespace {

// Drives the app's window with taps, keys and slider drags, and checks the outcome both in the
// widgets' labels and pixels and in what a second client, gm, reports. A tap on a figure opens its
// panel, a tab picks the page, and rows are scrolled to before they are clicked. The app works on
// between steps, so a result is waited for with RunUntil before it is read. The first two tests
// start from Furnish with the window as the GM; the last builds its own game, with gm as the GM
// and the window as the player.
const std::string details = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Details/DetailsView/Content/";
const std::string pages = details + "Scroll/Viewport/Content/Pages/";
const std::string basic = pages + "Basic/";
const std::string effects = pages + "Effects/";
const std::string addEffect = "Canvas/AddEffectView/Panel/";
const std::string addEffectButtons = addEffect + "Body/Viewport/Content/";
constexpr const char* ogreId = testing::keepOgreId;
// The same id stands as a literal in the records the player's test sends; if the two differ, the
// wait for the hero there runs out.
constexpr const char* heroId = "200000002";

// Finds the material by its exact name. An unknown name gives white and no failure, so OgrePixels
// would then quietly compare against white.
engine::Color Colour(const char* material) {
    for (const auto& each : testing::LogScene::Catalogue().materials) {
        if (each->name == material) {
            return each->BaseColor();
        }
    }
    return engine::Color::White();
}

class DetailsFlow : public testing::OgreKeepFlow {
protected:
    void Shot(const QString& name) {
        window.RunFor(300);
        window.Save(window.Grab(), name);
    }
    // The board's pixels around the ogre, above the bottom sheet, nearer its skin's colour than the
    // floor's and the shadowed wood's: how much of the ogre the board shows.
    int OgrePixels() {
        // One grab serves the whole count, so the pixels belong to a single frame.
        const QImage grab = window.Grab();
        const QPoint middle = window.PointOf(Ogre()->Position());
        // The reach is 6.096 world units along x, turned into pixels by projecting two points, so
        // it follows the camera's zoom. It doesn't depend on the ogre's scale: with the camera
        // unmoved, counts taken before and after a resize cover the same area.
        const int reach =
            std::abs(window.PointOf(Ogre()->Position() + engine::Vector3{4 * 1.524f, 0, 0}).x() - middle.x());
        const int sheetTop = window.PixelsOf("Canvas/PlayScreen/BottomPanel/Sheet").top();
        const engine::Color skin = Colour("OgreSkin");
        const engine::Color floor = Colour("Flagstone");
        const engine::Color wood = Colour("DarkWood");
        int count = 0;
        // The square around the ogre is cut to the picture at the top and the sides and to the
        // sheet's upper edge below, so the panel's own colours aren't counted.
        for (int y = std::max(0, middle.y() - reach); y < std::min(sheetTop, middle.y() + reach); ++y) {
            for (int x = std::max(0, middle.x() - reach); x < std::min(grab.width(), middle.x() + reach);
                 ++x) {
                const QColor pixel = grab.pixelColor(x, y);
                const float toSkin = testing::ColourDistance(pixel, skin);
                // Both tests must hold: a pixel at 0.008 from the skin but 0.006 from the floor
                // counts as floor, and a tie isn't counted either.
                if (toSkin < 0.01f && toSkin < testing::ColourDistance(pixel, floor) &&
                    toSkin < testing::ColourDistance(pixel, wood)) {
                    ++count;
                }
            }
        }
        return count;
    }
    // A press on the slider's handle where the value stands, moved in steps to the fraction of its
    // track and released there.
    void DragSlider(const std::string& path, double from, double to) {
        const QRect slider = window.PixelsOf(path);
        // The handle is taken to be as wide as the slider is high, so its centre travels the width
        // less the height. On a slider 200 wide and 20 high, fraction 0 lies 10 from the left
        // edge, 0.5 lies 100 and 1 lies 190.
        const auto at = [&](double fraction) {
            const double travel = slider.width() - slider.height();
            return QPoint(slider.left() + static_cast<int>(slider.height() / 2.0 + travel * fraction),
                          slider.center().y());
        };
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, at(from));
        window.RunFor(50);
        // The last of the eight steps lands exactly on the target, so the release that follows
        // adds no movement. From 0.5 to 0.75 a step is 0.03125 of the travel.
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(&window.view, at(from + (to - from) * step / 8));
            window.RunFor(30);
        }
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, at(to));
        window.RunFor(100);
    }
    // The page's tab, then the row on it.
    bool OpenPage(const std::string& page, const std::string& key) {
        // A failed click on the tab ends it at once. The wait calls ShownRow, which scrolls as it
        // checks, so on success the row is left in view and ready for a click.
        return window.Click(details + "Tabs/" + page + "/Background") &&
               window.RunUntil([&] { return ShownRow(page, key); });
    }
    // Whether the page's row shows once scrolled to, as the user would look for it.
    bool ShownRow(const std::string& page, const std::string& key) {
        // The key may be a path of its own, such as "EffectList/Effect0/Details".
        const std::string path = pages + page + "/" + key;
        const ui::Widget* row = window.app->canvas.Find(path);
        // A row that doesn't exist, or that lies on a hidden page, is answered before any
        // scrolling, which lets the tests also ask for rows they expect to be missing.
        if (row == nullptr || !row->IsActiveInHierarchy()) {
            return false;
        }
        window.ScrollIntoView(details + "Scroll", path);
        return window.Shows(path);
    }
};

TEST_P(DetailsFlow, TheGmSetsTheOgresHitPointsToNoneAndItDiesAndFalls) {
    // An ASSERT inside Furnish leaves only Furnish; the wrapper is what stops the test here,
    // before Ogre() is used.
    ASSERT_NO_FATAL_FAILURE(Furnish());

    window.Tap(window.PointOf(Ogre()->Position()));
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("details-ogre"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(basic + "name/Input"); }));
    EXPECT_EQ(window.LabelText(basic + "name/Input"), "Ogre");
    EXPECT_EQ(window.LabelText(basic + "hp/Input"), "7");

    window.ScrollIntoView(details + "Scroll", basic + "hp/Input");
    ASSERT_TRUE(window.Click(basic + "hp/Input"));
    // End puts the cursor behind the 7, so a single Backspace empties the field: "7", then "",
    // then "0". A starting value of two digits would need two.
    window.Key(Qt::Key_End);
    window.Key(Qt::Key_Backspace);
    window.Key(Qt::Key_0);
    EXPECT_EQ(window.LabelText(basic + "hp/Input"), "0");
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(details + "Buttons/Save"); }));
    window.Save(window.Grab(), QStringLiteral("details-edited"));
    ASSERT_TRUE(window.Click(details + "Buttons/Save"));
    // The ogre is looked up afresh at each check, with null allowed for, so no pointer is held
    // across the save.
    ASSERT_TRUE(window.RunUntil([&] { return Ogre() != nullptr && Ogre()->hp == 0; }));
    // The values are strings, and a missing key reads as "", which fails the comparisons. Only the
    // hit points were typed; the death and both conditions must follow from them.
    const nlohmann::json state = OgreState();
    EXPECT_EQ(state.value("hp", ""), "0") << state.dump();
    EXPECT_EQ(state.value("dead", ""), "True");
    EXPECT_NE(state.value("conditions", "").find("prone"), std::string::npos) << state.dump();
    EXPECT_NE(state.value("conditions", "").find("unconscious"), std::string::npos);
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("details-saved"));

    // The effects page lists what the fall brought; prone tells its rule and offers its removal.
    ASSERT_TRUE(window.Click(details + "Tabs/Effects/Background"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(effects + "EffectList/prone/Details"); }));
    EXPECT_TRUE(window.Shows(effects + "EffectList/unconscious/Details"));
    EXPECT_EQ(window.LabelText(effects + "EffectList/prone/Details/Label"), "prone");
    window.ScrollIntoView(details + "Scroll", effects + "EffectList/prone/Details");
    ASSERT_TRUE(window.Click(effects + "EffectList/prone/Details"));
    // Waits for the second button, the removal, since the label check needs both. The test then
    // answers with button 0, OK, so the ogre stays prone, as the list of offered effects below
    // expects.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(testing::DialogButton(1)); }));
    EXPECT_EQ(testing::DialogButtonLabels(window), (std::vector<std::string>{"OK", "Remove Condition"}));
    const std::string rule = ConditionDescriptions::For(Condition::prone);
    // Without a line break, find gives npos and the whole rule is taken. The text must not be
    // empty, because a search for "" succeeds in any message.
    const std::string firstRule = rule.substr(0, rule.find('\n'));
    ASSERT_FALSE(firstRule.empty());
    EXPECT_EQ(window.app->dialog.Message().rfind("<b>prone</b>\n", 0), 0u) << window.app->dialog.Message();
    const std::string shown = window.LabelText("Canvas/Dialog/Panel/MessageScroll/Viewport/Content/Message");
    EXPECT_NE(shown.find(firstRule), std::string::npos) << shown;
    Shot(QStringLiteral("details-prone"));
    ASSERT_TRUE(window.Click(testing::DialogButton(0)));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(testing::DialogButton(0)); }));

    // The add-effect dialog: its buttons in alphabetical order, without what the ogre already has.
    ASSERT_TRUE(window.Click(effects + "EffectButtons/AddEffect"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(addEffectButtons + "Asleep"); }));
    // The comparisons with this list check names, order and number at once, so a new effect has to
    // go in at its sorted place. Prone and unconscious are left out because the fall has already
    // given them to the ogre.
    const std::vector<std::string> offered{
        "Asleep",     "Blinded",   "Charmed",       "Concentrating", "Deafened",  "Exhaustion (increase)",
        "Frightened", "Grappled",  "Incapacitated", "Invisible",     "Paralyzed", "Petrified",
        "Poisoned",   "Restrained"};
    EXPECT_EQ(window.Object<AddEffectView>().ButtonLabels(), offered);
    EXPECT_EQ(window.LabelText(addEffect + "Title"), "Add Effects to Ogre");
    Shot(QStringLiteral("details-add-effect"));
    // The column stacks them in that order; each, scrolled to where the user can tap it, shows whole
    // between the title and Close.
    std::vector<std::string> stacked;
    // The children's names are compared, not their labels, because the loop below builds each
    // button's path from the same text.
    for (const auto& child : window.app->canvas.Find(addEffect + "Body/Viewport/Content")->Children()) {
        stacked.push_back(child->Name());
    }
    EXPECT_EQ(stacked, offered);
    for (const std::string& label : offered) {
        window.ScrollIntoView(addEffect + "Body", addEffectButtons + label);
        const QRect button = window.PixelsOf(addEffectButtons + label);
        EXPECT_EQ(window.LabelText(addEffectButtons + label + "/Label"), label);
        EXPECT_TRUE(window.PixelsOf(addEffect + "Body").contains(button)) << label << " reached by scrolling";
        // QRect's bottom is the last row inside it: a button at 100 that is 40 high ends at 139,
        // so Close may start at 139 or lower.
        EXPECT_LE(button.bottom(), window.PixelsOf(addEffect + "Close").top()) << label << " above Close";
    }
    Shot(QStringLiteral("details-add-effect-end"));
    // The loop ended scrolled to Restrained, at the end of the column, so the first button has to
    // be brought back before the click.
    window.ScrollIntoView(addEffect + "Body", addEffectButtons + "Asleep");
    ASSERT_TRUE(window.Click(addEffectButtons + "Asleep"));
    // A condition's row is named after the condition, as prone's is, while this one goes by a
    // number and tells what it is by its label.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(effects + "EffectList/Effect0/Details"); }));
    EXPECT_FALSE(window.Shows(addEffect + "Title")) << "the dialog closes once the log is taken";
    EXPECT_EQ(window.LabelText(effects + "EffectList/Effect0/Details/Label"), "Asleep");
    const std::vector<std::string> onTheOgre = integration::Lines(gm, std::string("effects ") + ogreId);
    EXPECT_TRUE(std::ranges::any_of(onTheOgre, [](const std::string& line) {
        return line.find("Asleep") != std::string::npos;
    })) << "the other device has it";
    Shot(QStringLiteral("details-asleep"));
}

TEST_P(DetailsFlow, TheScaleSliderGrowsTheOgreOnTheBoardUntilCancel) {
    ASSERT_NO_FATAL_FAILURE(Furnish());
    window.Tap(window.PointOf(Ogre()->Position()));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(basic + "name/Input"); }));
    window.ScrollIntoView(details + "Scroll", basic + "scale/Slider");
    ASSERT_TRUE(window.Shows(basic + "scale/Slider"));
    EXPECT_EQ(window.LabelText(basic + "scale/Input"), "1");
    window.RunFor(300);
    const int before = OgrePixels();
    // With no skin pixels at the start, the later comparisons of size would say nothing about the
    // ogre.
    ASSERT_GT(before, 0) << "the ogre's skin shows on the board";

    // Three quarters along the track: 2.125 times the size.
    DragSlider(basic + "scale/Slider", 0.5, 0.75);
    // The bounds of 1.5 and 3 leave room around 2.125, as the pointer lands on whole pixels.
    ASSERT_TRUE(window.RunUntil([&] { return Ogre()->Scale() > 1.5f; }));
    EXPECT_LT(Ogre()->Scale(), 3.0f);
    EXPECT_NE(window.LabelText(basic + "scale/Input"), "1");
    EXPECT_TRUE(window.Shows(details + "Buttons/Save"));
    EXPECT_TRUE(window.Shows(details + "Buttons/Cancel"));
    window.RunFor(300);
    const int grown = OgrePixels();
    // At 2.125 times the size the ogre covers about 4.5 times the area. Asking for just over
    // double allows for the parts cut off by the sheet, the window's edge or the counted square.
    EXPECT_GT(grown, before * 2) << "before " << before;
    Shot(QStringLiteral("details-scaled"));

    ASSERT_TRUE(window.Click(details + "Buttons/Cancel"));
    ASSERT_TRUE(window.RunUntil([&] { return Ogre()->Scale() == 1.0f; }));
    window.RunFor(300);
    const int shrunk = OgrePixels();
    EXPECT_LT(shrunk, grown / 2) << "grown " << grown;
    // The tolerance is a fifth of the first count, in whole numbers, plus 1 so that it isn't zero
    // for a small count: for 1000 pixels, 799 to 1201 pass.
    EXPECT_NEAR(shrunk, before, before / 5 + 1);
    EXPECT_EQ(window.LabelText(basic + "scale/Input"), "1");
    EXPECT_FALSE(window.Shows(details + "Buttons/Save"));
    // A record without a scale counts as 1, so the check holds whether the key is absent or
    // unchanged.
    EXPECT_EQ(OgreState().value("scale", "1"), "1") << "nothing was sent";
    Shot(QStringLiteral("details-unscaled"));
}

TEST_P(DetailsFlow, APlayerSeesTheOwnCharactersSheetAndOfTheOgreOnlyWhatAnyoneMay) {
    integration::Account(gm);
    // The order matters: the game must exist before its invite code can be typed in the window,
    // and the player must have signed up before the hero's record can carry their id.
    const integration::CreatedGame game = integration::Create(gm, "Keep");
    gm.Ok("connect " + game.id);
    ASSERT_TRUE(window.SignUpAs("piet@example.com"));
    ASSERT_TRUE(window.Click(testing::paths::games + "Actions/JoinGameButton"));
    ASSERT_TRUE(window.Type(testing::paths::joinGame + "CodeField", game.inviteCode));
    ASSERT_TRUE(window.Click(testing::paths::joinGame + "Submit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.ShowsGame(); }));
    // The player is an optional; reading its id while it is empty would be undefined.
    ASSERT_TRUE(window.app->api.currentPlayer.has_value());
    const std::string playerId = window.app->api.currentPlayer->id;

    gm.Ok("draw 0 0 6 4 stone_floor:0:");
    // The hero is placed before the record that modifies it. The player's id spliced into its
    // record makes it the window's own character, while the ogre's record has none.
    gm.Ok(
        R"j(records [{"type":"place","model":"ogre","entity_id":"200000001","position":"4,1","name":"Ogre",)j"
        R"j("hp":"7"},{"type":"place","model":"adventurer","entity_id":"200000002","position":"1,1",)j"
        R"j("name":"Hero","player_id":")j" +
        playerId +
        R"j("},{"type":"modify","entity_id":"200000002","Fighter":"level:1","strength":"16","dexterity":"14",)j"
        R"j("hpMax":"12","hp":"12","proficiencies":"athletics","add_conditions":"poisoned"}])j");
    gm.Ok(std::string("add-effect ") + heroId + " Asleep");
    Entity* hero = nullptr;
    // Waits for both figures and for the effect, which went out in a separate command, so the
    // Effects page has its rows by the time it is opened.
    ASSERT_TRUE(window.RunUntil([&] {
        hero = window.app->scene.FindFirst<ModelManager>()->GetEntity(heroId);
        return hero != nullptr && Ogre() != nullptr && !hero->effects.empty();
    }));
    window.RunFor(500);

    // The own character: every page, read-only, and the colours.
    window.Tap(window.PointOf(hero->Position()));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(basic + "name/Value"); }));
    EXPECT_EQ(window.LabelText(basic + "name/Value"), "Hero");
    EXPECT_FALSE(window.Shows(basic + "name/Input")) << "no edit controls for a player";
    EXPECT_TRUE(ShownRow("Basic", "hp"));
    EXPECT_FALSE(window.Shows(details + "Buttons/Delete"));
    EXPECT_TRUE(ShownRow("Basic", "Colors/EditColors"));
    for (const char* page : {"Stats", "Skills", "Effects"}) {
        EXPECT_TRUE(window.Shows(details + "Tabs/" + page + "/Background")) << page;
    }
    Shot(QStringLiteral("details-own-basic"));
    ASSERT_TRUE(OpenPage("Stats", "strength"));
    EXPECT_EQ(window.LabelText(pages + "Stats/strength/Value"), "16");
    // Strength 16 gives (16 - 10) / 2 = +3.
    EXPECT_EQ(window.LabelText(pages + "Stats/strength/Modifier"), "+3");
    Shot(QStringLiteral("details-own-stats"));
    ASSERT_TRUE(OpenPage("Skills", "athletics"));
    EXPECT_EQ(window.LabelText(pages + "Skills/athletics/Key"), "Athletics *");
    // The +3 of strength and the +2 proficiency bonus of level 1 make +5, with the star on the
    // proficient skill. Stealth has no proficiency, so dexterity 14 gives a plain +2.
    EXPECT_EQ(window.LabelText(pages + "Skills/athletics/Value"), "+5 (Str)");
    EXPECT_EQ(window.LabelText(pages + "Skills/stealth/Value"), "+2 (Dex)");
    Shot(QStringLiteral("details-own-skills"));
    ASSERT_TRUE(OpenPage("Effects", "EffectList/Effect0/Details"));
    EXPECT_EQ(window.LabelText(effects + "EffectList/Effect0/Details/Label"), "Asleep");
    EXPECT_TRUE(ShownRow("Effects", "EffectList/poisoned/Details"));
    EXPECT_FALSE(window.Shows(effects + "EffectButtons/AddEffect")) << "the GM's";
    ASSERT_TRUE(window.Click(effects + "EffectList/poisoned/Details"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(testing::DialogButton(0)); }));
    // The GM's dialog for a condition has a second button that removes it; the player gets the
    // rule alone.
    EXPECT_EQ(testing::DialogButtonLabels(window), std::vector<std::string>{"OK"});
    Shot(QStringLiteral("details-own-effects"));
    ASSERT_TRUE(window.Click(testing::DialogButton(0)));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(testing::DialogButton(0)); }));

    // Another's monster: the rows marked for every player, none of the pages.
    window.Tap(window.PointOf(Ogre()->Position()));
    // Waits for the text rather than for the row, because the hero's panel already shows a name
    // row and would end the wait too early.
    ASSERT_TRUE(window.RunUntil([&] { return window.LabelText(basic + "name/Value") == "Ogre"; }));
    for (const char* key : {"name", "sizeString", "type"}) {
        EXPECT_TRUE(ShownRow("Basic", key)) << key;
    }
    // ShownRow is also false for a name that no row has, so these keys must stay equal to the
    // rows' real names for the check to mean anything.
    for (const char* key : {"hp", "hpString", "ac", "speed", "gm_name", "position", "scale", "player_id"}) {
        EXPECT_FALSE(ShownRow("Basic", key)) << key;
    }
    for (const char* page : {"Stats", "Skills", "Effects", "Spells", "Abilities"}) {
        EXPECT_FALSE(window.Shows(details + "Tabs/" + page + "/Background")) << page;
    }
    EXPECT_FALSE(ShownRow("Basic", "Colors/EditColors"));
    Shot(QStringLiteral("details-others-ogre"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DetailsFlow, ::testing::Values(std::tuple{390, 844}, std::tuple{1280, 800}),
                         [](const auto& size) {
                             // Gives names such as "390x844"; GoogleTest accepts only letters,
                             // digits and underscores here.
                             return std::to_string(std::get<0>(size.param)) + "x" +
                                    std::to_string(std::get<1>(size.param));
                         });

} // namespace
} // namespace talemoot
