#include "screens/play/ActionsView.h"

#include "features/BardicInspirationAbility.h"
#include "features/ChannelDivinityAbility.h"
#include "features/ClericAbilities.h"
#include "rules/AbilityType.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "spells/Spellcasting.h"
#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// A feature record that hands out one ability made beforehand, so a test can set its counters.
class Granting final : public AbilityData {
public:
    explicit Granting(std::function<std::shared_ptr<Ability>(Character&)> make)
        : AbilityData("granting")
        , build{std::move(make)} {}
    std::shared_ptr<Ability> GetAbility(Character& character, const ClassLevel*) const override {
        return build(character);
    }
    std::function<std::shared_ptr<Ability>(Character&)> build;
};

template <typename Base> class Option final : public Base {
public:
    using Base::Base;
    void TargetSelected(const TargetSelection*) override {}
    std::optional<std::string> ReasonCantUse() const override { return reason; }
    std::optional<std::string> reason;
};

// A caster of the third caster level (four level-1 slots, two level-2, none of level 3) whose
// class gives spells up to level 3 and who knows none.
class ThirdLevelCaster final : public Spellcasting {
public:
    using Spellcasting::Spellcasting;
    SpellList KnownLeveledSpells() const override { return {}; }
    int32_t MaxSpellLevel() const override { return 3; }
    int32_t CasterLevels() const override { return 3; }
    AbilityType SpellcastingAbility() const override { return AbilityType::Wisdom; }
};

// The actions tab on a phone, listing Ann's hero.
class ActionsViewTest : public testing::CatalogueRoom {
protected:
    ActionsViewTest() {
        view.AttachView(phone.canvas);
        scene.logs.DoneRecieved();
        ActAsAnn();
        scene.env.Frames(1);
    }

    template <typename T> void Grant(std::function<void(T&)> set = {}) {
        auto& record = records.emplace_back(std::make_unique<Granting>([this, set](Character& owner) {
            auto made = std::make_shared<T>(&owner, optionData);
            if (set) {
                set(*made);
            }
            return made;
        }));
        hero.features.push_back(record.get());
    }
    void Grant(const AbilityData& record) { hero.features.push_back(&record); }

    // What the list shows, top down: a row by its name, a sub-section as "[" title count "]" with
    // its pips ("o" unspent, "x" spent) and its rows indented while expanded.
    Strings Listed() const {
        Strings lines;
        for (const auto& child : view.actionList->Children()) {
            if (!child->IsActive()) {
                continue;
            }
            if (const auto* name = child->FindDescendant("Texts/Name")) {
                lines.push_back(dynamic_cast<const ui::Label&>(*name).Text());
                continue;
            }
            std::string header =
                "[" + Text(*child, "Header/Line/Name") + " " + Text(*child, "Header/Line/Count");
            std::string pips;
            for (const auto& pip : child->FindDescendant("Header/Line/Pips")->Children()) {
                if (pip->IsActive()) {
                    pips += dynamic_cast<const ui::Image&>(*pip).sprite == "pip-spent" ? "x" : "o";
                }
            }
            lines.push_back(header + (pips.empty() ? "" : " " + pips) + "]");
            const ui::Widget& rows = *child->FindDescendant("Rows");
            if (rows.IsActive()) {
                for (const auto& row : rows.Children()) {
                    lines.push_back("  " + Text(*row, "Texts/Name"));
                }
            }
        }
        return lines;
    }
    // The path of the shown row of that name, at any depth; empty when none.
    std::string RowPath(std::string_view name) const {
        std::vector<const ui::Widget*> open{view.actionList};
        while (!open.empty()) {
            const ui::Widget* widget = open.back();
            open.pop_back();
            if (const auto* label = widget->FindDescendant("Texts/Name");
                label && widget->IsActiveInHierarchy() &&
                dynamic_cast<const ui::Label&>(*label).Text() == name) {
                return widget->Path();
            }
            for (const auto& child : widget->Children()) {
                open.push_back(child.get());
            }
        }
        return {};
    }
    static std::string Text(const ui::Widget& widget, std::string_view path) {
        return dynamic_cast<const ui::Label&>(*widget.FindDescendant(path)).Text();
    }
    std::string Message() const { return view.noResultsText->IsActive() ? view.noResultsText->Text() : ""; }
    std::string Cover() const { return view.blockingPanel->IsActive() ? view.blockingPanelText->Text() : ""; }

    testing::PhoneCanvas phone;
    ActionsView& view = scene.env.scene.Create<ActionsView>();
    ActiveAbilityData optionData{"Turn Undead", "Turns the dead.", ActiveAbility::action};
    std::vector<std::unique_ptr<Granting>> records;
};

TEST_F(ActionsViewTest, WithoutRecentAbilitiesItLandsOnAttacksAndOtherGroupsTheLimitedUses) {
    EXPECT_EQ(Cover(), "");
    EXPECT_EQ(view.SelectedCategory(), "attacks");
    EXPECT_FALSE(view.recentTab->backgroundImage.IsActive());
    EXPECT_FALSE(view.spellsTab->backgroundImage.IsActive());

    // A sixth-level cleric's two uses, one spent.
    const ClassLevel clericSix(*CharacterClassManager::cleric(), StringMap::Parse("level:6"));
    records.push_back(std::make_unique<Granting>([&clericSix](Character& owner) {
        return std::shared_ptr<Ability>(
            std::make_shared<ChannelDivinity>(&owner, ClericAbilities::channelDivinity, &clericSix));
    }));
    hero.features.push_back(records.back().get());
    hero.variables.Set("channel_divinity", 1);
    Grant<Option<ChannelDivinityAbility>>([](auto& option) { option.reason = "You have no uses left."; });
    // Charisma 16: three uses.
    hero.charisma = 16;
    Grant<Option<BardicInspirationAbility>>();
    const AbilityData darkvision{"Darkvision", "See in the dark."};
    Grant(darkvision);
    view.Refresh();
    view.otherTab->Select();

    const Strings listed = Listed();
    ASSERT_GE(listed.size(), 5U);
    // The unusable divinity starts collapsed; the usable inspiration open.
    EXPECT_EQ(listed[0], "[Channel Divinities (1) ox]");
    EXPECT_EQ(listed[1], "[Bardic Inspiration (1) ooo]");
    EXPECT_EQ(listed[2], "  Turn Undead");
    EXPECT_EQ(listed[3].substr(0, 7), "[Other ");
    EXPECT_NE(std::ranges::find(listed, "  Dodge"), listed.end());
    // Passives are never usable, so their group starts collapsed; its header opens it.
    // The Channel Divinity grant is one of them.
    EXPECT_EQ(listed.back(), "[Passive (2)]");
    ASSERT_TRUE(phone.canvas.Click(view.actionList->Children().back()->Path() + "/Header"));
    const Strings opened = Listed();
    EXPECT_NE(std::ranges::find(opened, "  Darkvision"), opened.end());
    EXPECT_NE(std::ranges::find(opened, "  Channel Divinity"), opened.end());
    EXPECT_EQ(Message(), "");
}

TEST_F(ActionsViewTest, ACasterShowsEveryLevelUpToItsMaximumWithTheSpentPipsLast) {
    const Spellcasting::SpellcastingData casting;
    records.push_back(std::make_unique<Granting>(
        [&casting](Character& owner) { return std::make_shared<ThirdLevelCaster>(&owner, casting); }));
    hero.features.push_back(records.back().get());
    hero.variables.Set(Spellcasting::usedSpellSlotsKey, "1,0,0");
    view.Refresh();
    view.SelectCategory("spells");
    EXPECT_EQ(Listed(), (Strings{"[Level 1 (0) ooox]", "[Level 2 (0) oo]", "[Level 3 (0)]"}));

    hero.features.clear();
    view.Refresh();
    view.SelectCategory("spells");
    EXPECT_EQ(Message(), "No spells.");
    view.attacksTab->Select();
    EXPECT_EQ(Message(), "");
}

TEST_F(ActionsViewTest, SearchHidesTheTabsAndClearingBringsBackTheCategory) {
    view.otherTab->Select();
    const Strings other = Listed();
    view.searchField->SetFocused(true);
    EXPECT_FALSE(view.tabs->IsActive());
    view.searchField->Edit("zzz");
    EXPECT_EQ(Message(), "No results found for \"zzz\"");
    EXPECT_EQ(Listed(), Strings{});
    view.searchField->Edit("dod");
    ASSERT_FALSE(Listed().empty());
    EXPECT_EQ(Listed().front(), "Dodge");
    EXPECT_EQ(Message(), "");

    ASSERT_TRUE(phone.canvas.Click("Canvas/ActionsView/Search/Clear"));
    EXPECT_TRUE(view.tabs->IsActive());
    EXPECT_EQ(view.SelectedCategory(), "other");
    EXPECT_EQ(Listed(), other);
}

TEST_F(ActionsViewTest, ManyLogsInOneFrameRebuildOnceAtItsEnd) {
    const int before = view.Refreshes();
    for (int i = 0; i < 50; ++i) {
        scene.logs.NotifyWatchers();
    }
    EXPECT_EQ(view.Refreshes(), before);
    scene.env.Frames(1);
    EXPECT_EQ(view.Refreshes(), before + 1);
    scene.env.Frames(1);
    EXPECT_EQ(view.Refreshes(), before + 1);

    // A hidden tab lets the logs pass and lists what changed meanwhile once it is shown.
    view.View()->SetActive(false);
    phone.canvas.Update();
    const AbilityData darkvision{"Darkvision", "See in the dark."};
    Grant(darkvision);
    scene.logs.NotifyWatchers();
    scene.env.Frames(1);
    EXPECT_EQ(view.Refreshes(), before + 1);
    view.View()->SetActive(true);
    phone.canvas.Update();
    scene.env.Frames(1);
    EXPECT_EQ(view.Refreshes(), before + 2);
    EXPECT_TRUE(
        std::ranges::any_of(view.Abilities(), [](const auto& each) { return each->Name() == "Darkvision"; }));
}

// A log applied by another end-of-frame action queues the rebuild for the next frame; the view
// may be destroyed before then (a plain build runs on; the sanitizers catch a use after free).
TEST_F(ActionsViewTest, AViewDestroyedBeforeItsQueuedRebuildIsNotTouched) {
    auto& doomed = scene.env.scene.Create<ActionsView>();
    testing::PhoneCanvas otherPhone;
    doomed.AttachView(otherPhone.canvas);
    scene.env.Frames(1);
    const int before = view.Refreshes();
    scene.env.scene.AtEndOfFrame([&] {
        scene.logs.NotifyWatchers();
        doomed.Destroy();
    });
    scene.env.Frames(2);
    // The surviving view took the same queued rebuild, once.
    EXPECT_EQ(view.Refreshes(), before + 1);
    EXPECT_EQ(scene.env.scene.FindAll<ActionsView>().size(), 1U);
}

TEST_F(ActionsViewTest, TheCoversWinOverTheCharacterAndItsRowsGoWithIt) {
    // Aiming an ability covers the list.
    view.otherTab->Select();
    const std::string dodge = RowPath("Dodge");
    ASSERT_FALSE(dodge.empty());
    ASSERT_TRUE(phone.canvas.Click(dodge + "/Use"));
    scene.env.Frames(1);
    EXPECT_EQ(Cover(), "Selecting targets.");
    scene.open.targeting.Cancel();
    scene.env.Frames(1);
    EXPECT_EQ(Cover(), "");

    // Within the frame of the deletion its rows are still on screen, but use nothing.
    scene.open.models.DeleteEntity(hero.id);
    ASSERT_TRUE(phone.canvas.Click(dodge + "/Use"));
    EXPECT_FALSE(scene.open.targeting.Shown());
    scene.env.Frames(1);
    EXPECT_EQ(Cover(), "No active character.");
    EXPECT_EQ(view.ListedCharacter(), nullptr);
    EXPECT_EQ(Listed(), Strings{});
}

TEST_F(ActionsViewTest, AnUnusableRowFlashesWhyAndTheRecentTabFollowsUse) {
    Grant<Option<ChannelDivinityAbility>>([](auto& option) { option.reason = "You have no uses left."; });
    hero.MarkRecent(dynamic_cast<const ActiveAbility&>(*hero.GetAbility<ChannelDivinityAbility>()));
    view.Refresh();
    EXPECT_TRUE(view.recentTab->backgroundImage.IsActive());
    view.recentTab->Select();
    EXPECT_EQ(view.recentTab->labelText.color.a, 0.5f);
    EXPECT_EQ(view.SelectedCategory(), "recent");
    EXPECT_EQ(Listed(), Strings{"Turn Undead"});
    ASSERT_TRUE(phone.canvas.Click(RowPath("Turn Undead") + "/Unavailable"));
    EXPECT_EQ(flash.Text(), "You have no uses left.");

    // A forgotten ability leaves the recent list; with none left the tab hides.
    hero.features.clear();
    view.Refresh();
    EXPECT_FALSE(view.recentTab->backgroundImage.IsActive());
    EXPECT_EQ(view.SelectedCategory(), "attacks");
}

} // namespace
} // namespace talemoot
