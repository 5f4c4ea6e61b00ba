/*
 * Checks the pop-up that describes a spell, first through the free functions that build its texts,
 * then through the labels of an opened window. Show needs a view in the scene, and the view has to
 * be attached to a canvas before its labels can be read. A spellbook row opens the same window.
 */
#include "sheets/spells/SpellInfoView.h"

#include "sheets/spells/SpellbookRow.h"
#include "spells/Spell.h"
#include "support/PhoneCanvas.h"
#include "support/SpellScene.h"
#include "ui/Label.h"
#include "ui/RichText.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

// Range 24 is shown as 24 x 5 = 120ft. The material component and concentration are left unset, so
// one test can add the first and another can expect no row for the second.
Spell MagicMissile() {
    Spell spell = testing::SpellScene::Make({"Magic Missile", 1, {"Wizard", "Sorcerer"}});
    spell.school = Spell::School::evocation;
    spell.longDescription = "Three darts.";
    spell.higher_level = "One more dart per level.";
    spell.components = {Spell::Component::v, Spell::Component::s};
    spell.targetingOptions.range = 24;
    return spell;
}

TEST(SpellInfoViewTest, TextsOfALeveledSpellAndACantrip) {
    Spell missile = MagicMissile();
    EXPECT_EQ(SpellInfoLine(missile), "1st evocation");
    EXPECT_EQ(SpellComponentsText(missile), "v, s");
    missile.components.push_back(Spell::Component::m);
    missile.additionalComponents = "a bit of fleece";
    EXPECT_EQ(SpellComponentsText(missile), "v, s, m, a bit of fleece");
    // Nothing but the level changes, so the prefix has to come from it: 1 gives 1st and 0 gives
    // Cantrip.
    missile.level = 0;
    EXPECT_EQ(SpellInfoLine(missile), "Cantrip evocation");
}

TEST(SpellInfoViewTest, ShowFillsTheWindowAndReportsWithoutOne) {
    testing::SpellScene spells;
    const Spell missile = MagicMissile();
    // No view exists yet, so Show has to report that and return.
    SpellInfoView::Show(missile);
    EXPECT_TRUE(spells.scene.Reported("no SpellInfoViews found"));

    testing::PhoneCanvas phone;
    SpellInfoView& view = spells.scene.env.scene.Create<SpellInfoView>();
    view.AttachView(phone.canvas);
    SpellInfoView::Show(missile);
    const std::string content = "Canvas/SpellInfoView/Panel/Body/Viewport/Content/";
    EXPECT_EQ(phone.LabelText(content + "Info"), "1st evocation");
    EXPECT_EQ(phone.LabelText(content + "Classes"), "Wizard, Sorcerer");
    EXPECT_EQ(phone.LabelText(content + "Range"), "120ft");
    // LabelText includes the bold tags, so they belong to the expected banner.
    const std::string banner =
        missile.Supported() ? "<b>Compatible</b>\n" : "<b>Partially supported, GM assistance required.</b>\n";
    EXPECT_EQ(phone.LabelText(content + "Description"), banner + "Three darts.\n\nOne more dart per level.");
    EXPECT_FALSE(phone.Visible(content + "Concentration"));
}

TEST(SpellInfoViewTest, TheSupportLineIsBoldTheTextAsWrittenAndTheWindowHidesWhenTheGameCloses) {
    testing::SpellScene spells;
    testing::PhoneCanvas phone;
    SpellInfoView& view = spells.scene.env.scene.Create<SpellInfoView>();
    view.AttachView(phone.canvas);
    Spell missile = MagicMissile();
    missile.longDescription = "Three <b>darts</b>.";
    SpellInfoView::Show(missile);
    const auto runs = dynamic_cast<ui::Label&>(
                          *phone.canvas.Find("Canvas/SpellInfoView/Panel/Body/Viewport/Content/Description"))
                          .Runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs.front().bold);
    // Compares just the end, since the support line before it depends on the spell. The leading
    // line break shows that the support line stands on its own.
    EXPECT_TRUE(ui::PlainText(runs).ends_with("\nThree <b>darts</b>.\n\nOne more dart per level."));

    spells.scene.Frames(1);
    spells.scene.Close();
    EXPECT_FALSE(view.ActiveSelf());
}

TEST(SpellInfoViewTest, ASpellbookRowOpensItsSpellsPopUp) {
    testing::SpellScene spells;
    testing::PhoneCanvas phone;
    SpellInfoView& view = spells.scene.env.scene.Create<SpellInfoView>();
    view.AttachView(phone.canvas);
    SpellbookRow row("Sleep");
    // The row was given nothing but a name, so it has to find both the spell and the window.
    row.Info();
    EXPECT_EQ(phone.LabelText("Canvas/SpellInfoView/Panel/Body/Viewport/Content/Name"), "Sleep");
    EXPECT_TRUE(view.ActiveSelf());
}

} // namespace
} // namespace talemoot
