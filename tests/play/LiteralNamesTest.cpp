#include "board/LightSource.h"
#include "board/LightingManager.h"
#include "play/Ability.h"
#include "play/ConditionEffects.h"
#include "play/TargetSelector.h"
#include "rules/Equipment.h"
#include "rules/Openable.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/play/ChatLogRow.h"
#include "support/CatalogueRoom.h"
#include "support/PhoneCanvas.h"
#include "ui/Label.h"
#include "ui/RichText.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// A name as a user may give a thing, a creature, an ability's record or a game.
const std::string outside = "<b>x</b>&";

// Aimed as it is told; its name comes from outside.
class NamedAbility final : public ActiveAbility {
public:
    NamedAbility(Character* owner, TargetOptions aim)
        : ActiveAbility(owner)
        , options{aim} {}

    std::string Name() const override { return outside; }
    int32_t ActionTime() const override { return action; }
    const TargetOptions& TargetingOptions() const override { return options; }
    void TargetSelected(const TargetSelection* /*selection*/) override {}

    TargetOptions options;
};

// Ann's hero among things, creatures and a game all named from outside.
class LiteralNamesTest : public testing::CatalogueRoom {
protected:
    LiteralNamesTest() { hero.friendly = true; }

    // A thing of the model with that name and count beside the hero, opened, or a torch lit.
    Entity& Named(const std::string& model, int32_t count) {
        Entity& thing = Place(model, {1, 0});
        thing.SetName(outside);
        thing.count = count;
        return thing;
    }
    void Open(const std::string& model, int32_t count) {
        PartOf<Openable>(Named(model, count)).DoOpenChange(true);
    }
    void Light(int32_t count) { PartOf<LightSource>(Named("torch", count)).Light(); }
    // The named ability aimed, the target tapped, then the use asked for.
    void Aim(TargetOptions options, Entity* target, bool use) {
        TargetSelector::Choose(std::make_shared<NamedAbility>(&hero, options));
        if (target) {
            tool.Click(*target);
        }
        if (use) {
            tool.Use();
        }
    }
    // The pending log's chat line as its row in the chat log shows it.
    std::string ChatShown() {
        if (!scene.logs.pendingLog) {
            return "nothing sent";
        }
        for (const ChangeData& record : scene.logs.pendingLog->changes) {
            if (record.Get("type") == "chat") {
                scene.chat.Log(*scene.logs.pendingLog, record);
                ChatLogRow row(phone.canvas, "Row");
                row.Initialize(scene.chat.rowsData.back());
                return ui::PlainText(row.messageText.Runs());
            }
        }
        return "no chat line";
    }
    // The dialog's message as its rich label shows it.
    std::string DialogShown() const { return ui::PlainText(ui::ParseRichText(scene.dialog.Message())); }

    testing::PhoneCanvas phone;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    TargetSelector& tool = scene.open.targeting;
};

TEST_F(LiteralNamesTest, ANameFromOutsideShowsAsWrittenWhereverItGoes) {
    testing::TestCreature& other = scene.open.Place("100000002", std::nullopt);
    other.SetName(outside);
    other.mapId = "0";
    other.SetPositionInt({1, 1});
    other.friendly = true;
    PlayerCharacter& owner = scene.Make<PlayerCharacter>("100000003", outside);
    owner.mapId = "0";
    owner.SetPositionInt({0, 1});
    Equipment& item = scene.Make<Equipment>("300000001", outside);
    owner.equipment.push_back(&item);
    TargetOptions items{.range = 5, .numTargets = 1};
    items.entityFilter = TargetOptions::EntityFilter{.onlyItems = true};

    // Where the name shows, as the screen shows it.
    const std::function<std::string()> chat = [&] {
        return ChatShown();
    };
    const std::function<std::string()> flashed = [&] {
        return flash.Text();
    };
    const std::function<std::string()> actionBar = [&] {
        return bar.ActionText();
    };
    const std::function<std::string()> dialog = [&] {
        return DialogShown();
    };
    const std::function<std::string()> firstButton = [&] {
        return scene.dialog.Buttons().empty() ? std::string("no buttons") : scene.dialog.Buttons().front();
    };
    struct Case {
        const char* place;
        std::function<void()> act;
        const std::function<std::string()>& shown;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"the chat line of a chest opened", [&] { Open("chest", 1); }, chat, "Hero opened " + outside + "."},
        {"the chat line of a locked chest", [&] { Open("locked_chest", 1); }, chat,
         "Hero tries to open " + outside + " but finds it locked."},
        {"the chat line of a torch lit", [&] { Light(1); }, chat, "Hero lit " + outside + "."},
        {"the flash of a stack opened", [&] { Open("chest", 2); }, flashed,
         "Cannot open a stack of " + outside + ".  Split the stack first."},
        {"the flash of a stack lit", [&] { Light(2); }, flashed,
         "Cannot light a stack of " + outside + ".  Split the stack first."},
        {"the flash of a target out of range", [&] { Aim({.range = 0, .numTargets = 1}, &other, false); },
         flashed, outside + " is out of range."},
        {"the action bar of a target chosen", [&] { Aim({.range = 5, .numTargets = 1}, &other, false); },
         actionBar, outside + ": " + outside},
        {"the question of a use on its user", [&] { Aim({.range = 5}, nullptr, true); }, dialog,
         "Target yourself with " + outside + "?"},
        {"the question of a use on an ally", [&] { Aim({.range = 5, .numTargets = 1}, &other, true); },
         dialog, "Are you sure you want to target " + outside + " with " + outside + "?"},
        {"the prompt of a charmer targeted",
         [&] {
             hero.effects.push_back(std::make_unique<Charmed>(other, 10));
             Aim({.range = 5, .numTargets = 1}, &other, true);
             hero.effects.clear();
         },
         dialog, "Cannot target " + outside + " with " + outside + ". They have charmed you!"},
        {"the heading of the equipment chooser", [&] { Aim(items, &owner, false); }, dialog,
         "Target a piece of " + outside + "'s Equipment:"},
        {"the label of the equipment chooser", [&] { Aim(items, &owner, false); }, firstButton, outside},
        // Last: the game's end takes the board with it.
        {"the prompt of the game left",
         [&] {
             scene.open.game->name = outside;
             scene.open.play.currentGame = scene.open.game;
             scene.open.play.Disconnected(1000, "Connection Closed Normally");
         },
         dialog, "You have been disconnected from \"" + outside + "\"."},
    };
    for (const Case& c : cases) {
        scene.logs.pendingLog.reset();
        tool.CancelChoosing();
        scene.dialog.CloseUnanswered(scene.dialog.Opened());
        ActAsAnn();
        c.act();
        EXPECT_EQ(c.shown(), c.expected) << c.place;
    }
}

} // namespace
} // namespace talemoot
