// Casting from the actions list on a phone: a cleric's prepared ritual asks whether to spend a
// slot, the answer opens the targeting tool on the cleric and "Cast" sends the cast, which the
// GM's device holds; a wizard whose 4th-level slots are spent is offered the other levels in a row;
// a wizard's Fireball, at play speed, flies from the wizard and then bursts where it was aimed.
#include "AppWindow.h"
#include "board/AnimationManager.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "play/TargetSelector.h"
#include "rules/PlayerCharacter.h"
#include "server/TestServer.h"
#include "sync/LogManager.h"
#include "ui/Label.h"
#include "util/Units.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::Squares;

constexpr const char* heroId = "100000001";
const std::string dialog = "Canvas/Dialog/Panel/";
const std::string bar = "Canvas/ConfirmedActionView/Bar";
const std::string actions = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Actions/ActionsView/";

// The colours of a fire's particles, orange to red; nothing else of the board is drawn in them.
bool Fiery(QColor c) {
    return c.redF() > 0.75 && c.blueF() < 0.35 && c.greenF() < 0.8 && c.redF() - c.blueF() > 0.5;
}

class CastingFlow : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    PlayerCharacter* Hero() const {
        return dynamic_cast<PlayerCharacter*>(window.app->scene.FindFirst<ModelManager>()->GetEntity(heroId));
    }
    // The player's hero at (2, 1) on a floor of that many squares by 4, made what the modify
    // record's values make it, and the game open on the window as the player.
    void Open(const std::string& values, int floorWidth = 6) {
        const integration::TwoPlayers ids = integration::BothInOneGame(gm, player, "Chapel");
        gm.Ok("draw 0 0 " + std::to_string(floorWidth) + " 4 stone_floor:0:");
        gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"2,1",)j"
              R"j("player_id":")j" +
              ids.playerId + R"j("},{"type":"modify","entity_id":"100000001",)j" + values + "}]");
        player.Ok("quit");
        ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
        ASSERT_TRUE(window.RunUntil([&] {
            const PlayerCharacter* hero = Hero();
            return hero != nullptr && !hero->classLevels.empty();
        }));
        window.RunFor(500);
    }
    // The path of the shown label with exactly that text, empty when none shows.
    std::string LabelPath(const std::string& text) const {
        std::vector<const ui::Widget*> open{&window.app->canvas};
        while (!open.empty()) {
            const ui::Widget* widget = open.back();
            open.pop_back();
            const auto* label = dynamic_cast<const ui::Label*>(widget);
            if (label != nullptr && label->Text() == text && widget->IsActiveInHierarchy()) {
                return widget->Path();
            }
            for (const auto& child : widget->Children()) {
                open.push_back(child.get());
            }
        }
        return {};
    }
    // Opens the bottom panel's actions tab on its spells and presses the spell's row's use button.
    bool UseSpell(const std::string& name) {
        const std::string spellsTab = actions + "Tabs/Spells";
        if (!window.Click("Canvas/PlayScreen/BottomPanel/Sheet/Tabs/Actions") || !window.Click(spellsTab)) {
            return false;
        }
        std::string row;
        if (!window.RunUntil([&] {
                row = LabelPath(name);
                return !row.empty();
            })) {
            return false;
        }
        // The name's label sits in the row's "Texts".
        const std::string use = row.substr(0, row.rfind("/Texts/Name")) + "/Use";
        window.ScrollIntoView(actions + "List", use);
        return window.Click(use);
    }
    static std::string Button(std::size_t index) { return testing::DialogButton(index); }
    std::vector<std::string> ButtonLabels() const { return testing::DialogButtonLabels(window); }
    // Confirms the targeting tool with its go button and waits for the GM's device to hold the log.
    std::string CastAndReadGmState() {
        EXPECT_TRUE(window.RunUntil([&] { return window.Shows(bar + "/Buttons/GoButton"); }));
        EXPECT_EQ(window.LabelText(bar + "/Buttons/GoButton/Label"), "Cast");
        const LogManager& logs = *window.app->scene.FindFirst<LogManager>();
        const std::size_t before = logs.ProcessedLogs().size();
        EXPECT_TRUE(window.Click(bar + "/Buttons/GoButton"));
        // The plain cast counts as harmful, so aiming it at the caster is asked about.
        EXPECT_TRUE(window.RunUntil([&] { return window.Shows(Button(1)); }));
        EXPECT_EQ(window.LabelText(dialog + "MessageScroll/Viewport/Content/Message"),
                  "Target yourself with <i>Detect Magic</i>?");
        window.Save(window.Grab(), QStringLiteral("cast-target-yourself"));
        EXPECT_TRUE(window.Click(Button(0)));
        EXPECT_TRUE(
            window.RunUntil([&] { return logs.ProcessedLogs().size() > before && logs.DoneLoading(); }));
        EXPECT_FALSE(TargetSelector::Enabled());
        gm.Ok("idle " + std::to_string(logs.ProcessedLogs().size()));
        return gm.Ok(std::string("state ") + heroId);
    }

    // The grab's fiery pixels within that many squares of a scene point that were not fiery before
    // (the compass's needle stays where it is while the camera follows the fire).
    int FieryNear(const QImage& grab, const QImage& before, engine::Vector3 at, float squares) const {
        const QPointF centre = window.ScreenPoint(at);
        const QPointF east = window.ScreenPoint(at + engine::Vector3{Units::m2ftConvert, 0, 0}) - centre;
        const double radius = std::hypot(east.x(), east.y()) * squares;
        const QRect around = QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius)
                                 .toAlignedRect()
                                 .intersected(window.PixelsOf(app::BoardView::boardPath))
                                 .intersected(grab.rect());
        int fiery = 0;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const bool inside = std::hypot(x - centre.x(), y - centre.y()) <= radius;
                fiery += inside && Fiery(grab.pixelColor(x, y)) && !Fiery(before.pixelColor(x, y)) ? 1 : 0;
            }
        }
        return fiery;
    }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    integration::ClientProcess player{"piet", server.Port()};
    testing::AppWindow window{server.Origin(), 390, 844};
};

TEST_F(CastingFlow, APreparedRitualAsksAndEachAnswerSpendsWhatItSays) {
    Open(
        R"j("wisdom":"16","Cleric":"level:1;Divine Domain:Life Domain;Cantrips:Sacred Flame,Guidance,Light;)j"
        R"j(prepared_spells:Detect Magic")j");

    ASSERT_TRUE(UseSpell("Detect Magic"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(Button(2)); }));
    EXPECT_EQ(
        window.LabelText(dialog + "MessageScroll/Viewport/Content/Message"),
        "<b>Do you want to cast <i>Detect Magic</i> as a Ritual?</b>\nIt will not consume a spellslot, but "
        "will take 10 minutes longer (base cast time is 1 round) to cast.");
    EXPECT_EQ(ButtonLabels(),
              (std::vector<std::string>{"Yes, cast as ritual", "No, use a spell slot", "Cancel"}));
    // One above the other.
    const QRect first = window.PixelsOf(Button(0));
    const QRect third = window.PixelsOf(Button(2));
    EXPECT_EQ(first.left(), third.left());
    EXPECT_GT(third.top(), window.PixelsOf(Button(1)).bottom());
    window.Save(window.Grab(), QStringLiteral("cast-ritual-prompt"));

    ASSERT_TRUE(window.Click(Button(1)));
    ASSERT_TRUE(window.RunUntil([&] { return TargetSelector::Enabled(); }));
    const TargetSelector& tool = *window.app->scene.FindFirst<TargetSelector>();
    ASSERT_EQ(tool.Targets().size(), 1U);
    EXPECT_EQ(tool.Targets().front(), Hero());
    window.Save(window.Grab(), QStringLiteral("cast-targeting"));
    std::string state = CastAndReadGmState();
    EXPECT_NE(state.find("used_spell_slots:1,0,0,0,0,0,0,0,0"), std::string::npos) << state;
    EXPECT_NE(state.find("Concentrating on - Detect Magic"), std::string::npos) << state;
    window.Save(window.Grab(), QStringLiteral("cast-sent"));

    ASSERT_TRUE(UseSpell("Detect Magic"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(Button(2)); }));
    ASSERT_TRUE(window.Click(Button(0)));
    state = CastAndReadGmState();
    // No second slot is spent.
    EXPECT_NE(state.find("used_spell_slots:1,0,0,0,0,0,0,0,0"), std::string::npos) << state;
    EXPECT_NE(state.find("Concentrating on - Detect Magic"), std::string::npos) << state;
    const std::vector<std::string> chat = integration::Lines(gm, "chat");
    EXPECT_TRUE(std::ranges::any_of(chat, [](const std::string& row) {
        return row.find("cast <i>Detect Magic</i> as a ritual:") != std::string::npos;
    })) << chat.size();
    window.Save(window.Grab(), QStringLiteral("cast-ritual-sent"));

    // The app closes at the test's end while the tool still aims at the cleric, and ends cleanly.
    ASSERT_TRUE(UseSpell("Detect Magic"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(Button(2)); }));
    ASSERT_TRUE(window.Click(Button(0)));
    ASSERT_TRUE(window.RunUntil([&] { return TargetSelector::Enabled(); }));
}

TEST_F(CastingFlow, AWizardWithoutItsFourthLevelSlotsIsOfferedTheOtherLevelsInARow) {
    Open(R"j("intelligence":"16","variables":"used_spell_slots:0,0,0,3",)j"
         R"j("Wizard":"level:9;Arcane Tradition:Evocation;prepared_spells:Fireball,Magic Missile")j");

    ASSERT_TRUE(UseSpell("Fireball"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(Button(2)); }));
    EXPECT_EQ(ButtonLabels(), (std::vector<std::string>{"3", "5", "Cancel"}));
    // Side by side.
    const QRect first = window.PixelsOf(Button(0));
    const QRect third = window.PixelsOf(Button(2));
    EXPECT_EQ(first.top(), third.top());
    EXPECT_GT(third.left(), window.PixelsOf(Button(1)).right());
    window.Save(window.Grab(), QStringLiteral("cast-level-choice"));
    ASSERT_TRUE(window.Click(Button(2)));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows("Canvas/Dialog"); }));
    EXPECT_FALSE(TargetSelector::Enabled());
}

// What one screenshot of a Fireball shows: the projectile's place in squares while it flies, and
// the fiery pixels around it; whether the burst plays, and the fiery pixels around its point.
struct FireSample {
    double seconds = 0;
    std::optional<engine::Vector2> projectile;
    int fieryAtProjectile = 0;
    bool burst = false;
    int fieryAtBurst = 0;
    bool playSpeed = false;
};

TEST_F(CastingFlow, AFireballAtPlaySpeedFliesFromTheWizardAndThenBursts) {
    Open(R"j("intelligence":"16","Wizard":"level:9;Arcane Tradition:Evocation;prepared_spells:Fireball")j",
         12);
    // It bursts at the corner of the chosen square.
    const engine::Vector3 burstAt = Squares(9, 2, 0.5f);
    const QImage before = window.Grab();

    ASSERT_TRUE(UseSpell("Fireball"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(Button(0)); }));
    ASSERT_EQ(window.LabelText(Button(0) + "/Label"), "3");
    ASSERT_TRUE(window.Click(Button(0)));
    ASSERT_TRUE(window.RunUntil([&] { return TargetSelector::Enabled(); }));
    window.Tap(window.PointOf(Squares(9.5f, 2.5f, 0)), 300);
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(bar + "/Buttons/GoButton"); }));
    window.Save(window.Grab(), QStringLiteral("fireball-aimed"));

    const LogManager& logs = *window.app->scene.FindFirst<LogManager>();
    const AnimationManager& animations = *window.app->scene.FindFirst<AnimationManager>();
    const std::size_t sent = logs.ProcessedLogs().size();
    ASSERT_TRUE(window.Click(bar + "/Buttons/GoButton"));
    std::vector<FireSample> samples;
    window.WatchUntilQuiet(
        QStringLiteral("fireball-play-"), 4,
        [&](const QImage& grab, double now) {
            FireSample sample;
            sample.seconds = now;
            for (const engine::SceneObject* shown : animations.Children()) {
                const engine::Vector3 at = shown->WorldPosition();
                if (shown->Name() == "projectile") {
                    sample.projectile = engine::Vector2{at.x / Units::m2ftConvert, at.z / Units::m2ftConvert};
                    sample.fieryAtProjectile = FieryNear(grab, before, at, 0.6f);
                } else if (shown->Name() == "fireballExplosion") {
                    sample.burst = true;
                }
            }
            sample.fieryAtBurst = FieryNear(grab, before, burstAt, 4);
            sample.playSpeed = logs.PlaybackSpeed() == LogManager::PlaybackSpeedValue::play;
            samples.push_back(sample);
        },
        [&] { return logs.ProcessedLogs().size() > sent && logs.DoneLoading() && !animations.Animating(); });
    ASSERT_GT(logs.ProcessedLogs().size(), sent) << "the cast never came back";

    // The projectile flies east from beside the wizard toward the point, shown on the board as it
    // goes, and is gone before the burst shows; the burst fills the area with fire, then ends.
    std::vector<float> flight;
    std::optional<double> lastFlight;
    std::optional<double> firstBurst;
    std::size_t seenFlying = 0;
    std::size_t bursts = 0;
    std::size_t burstShown = 0;
    for (const FireSample& s : samples) {
        if (s.projectile || s.burst) {
            EXPECT_TRUE(s.playSpeed) << "not at play speed at " << s.seconds << " s";
        }
        if (s.projectile) {
            EXPECT_FALSE(firstBurst) << "the projectile at " << s.projectile->x << " after the burst";
            EXPECT_NEAR(s.projectile->y, 2 + (s.projectile->x - 9) * 0.5f / 6.5f, 0.3f)
                << "off the line from the wizard to the point";
            flight.push_back(s.projectile->x);
            lastFlight = s.seconds;
            seenFlying += s.fieryAtProjectile > 0 ? 1U : 0U;
        }
        if (s.burst) {
            firstBurst = firstBurst.value_or(s.seconds);
            ++bursts;
            // Far more fire than the projectile's alone.
            burstShown += s.fieryAtBurst > 200 ? 1U : 0U;
        }
    }
    ASSERT_TRUE(lastFlight && firstBurst) << "no projectile or no burst in " << samples.size() << " grabs";
    EXPECT_GT(*firstBurst, *lastFlight);
    EXPECT_TRUE(std::ranges::is_sorted(flight)) << "the projectile flies east";
    EXPECT_GE(flight.size(), 3u) << "the flight was seen in too few grabs";
    EXPECT_LT(flight.front(), 5.0f);
    EXPECT_GT(flight.back(), 6.5f);
    EXPECT_GE(2 * seenFlying, flight.size()) << "few grabs show the projectile's fire where it flies";
    EXPECT_GE(2 * burstShown, bursts) << "few grabs show the burst's fire around the point";
    EXPECT_FALSE(samples.back().burst);
    EXPECT_EQ(samples.back().fieryAtBurst, 0) << "fire is left on the board";
}

} // namespace
} // namespace talemoot
