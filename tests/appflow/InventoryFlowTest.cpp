// A player's fighter with its things behind the inventory tab, and a chest beside it opened from
// the board: equipping, a warning for heavy armour, splitting a stack, and dragging things between
// the two windows and the board, while the GM furnishes the room from another device.
#include "AppWindow.h"
#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/DialogView.h"
#include "server/TestServer.h"
#include "sheets/inventory/ContainerView.h"
#include "sheets/inventory/SplitView.h"
#include "sync/ChatHistory.h"
#include "sync/LogManager.h"
#include "ui/Slider.h"
#include "util/NumberText.h"
#include "util/Units.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace talemoot {
namespace {

// These ids are written out again in the GM's records below, so both places must change together.
constexpr const char* fighter = "100000001";
constexpr const char* longsword = "100000002";
constexpr const char* mail = "100000003";
constexpr const char* torch = "100000004";
constexpr const char* arrows = "100000005";
constexpr const char* chest = "100000006";
constexpr const char* pouch = "100000007";
constexpr const char* coin = "100000008";

const std::string inventoryPath = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Inventory/InventoryView/";
const std::string splitPath = "Canvas/SplitView/Panel/";

// The parameter is the window's width and height. The server comes first among the members because
// the window and the GM's device both need it, and it must outlive them.
class InventoryFlow : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // The entity is looked up afresh on each call, so a wait sees the board as it is now. The
    // result is null for a thing that has not arrived or has gone, and most callers dereference it
    // at once, so they wait for the thing first.
    Entity* Placed(const std::string& id) { return window.Object<ModelManager>().GetEntity(id); }
    // The container's window is found through its live widget, not by a fixed path. With no window
    // open the result is empty, and a path built on it leads to nothing.
    std::string ContainerPath() const {
        const ContainerView* view = ContainerView::Instance();
        return view != nullptr && view->View() != nullptr
                   ? "Canvas/PlayScreen/" + PathOf(*view->View()) + "/Background/"
                   : "";
    }
    // Climbs from the widget towards the root and puts each parent's name in front, stopping short
    // of PlayScreen. A widget C inside B on the play screen gives "B/C", and the caller adds what
    // comes before it.
    static std::string PathOf(const ui::Widget& widget) {
        std::string path = widget.Name();
        for (const ui::Widget* at = widget.Parent(); at != nullptr && at->Name() != "PlayScreen";
             at = at->Parent()) {
            path = at->Name() + "/" + path;
        }
        return path;
    }
    // Where the window's camera shows the thing, in window pixels.
    QPoint InStrip(const engine::Camera& camera, const Entity& thing) {
        // The camera answers in canvas units and the mouse works in window pixels, so the point is
        // scaled and rounded: 100.3 at a scale of 2 gives 201.
        const engine::Vector3 at = camera.WorldToScreenPoint(thing.VerticalCenter());
        const float scale = window.app->canvas.ScaleFactor();
        return {static_cast<int>(std::lround(at.x * scale)), static_cast<int>(std::lround(at.y * scale))};
    }
    // Empty ground towards the right end of what the window's camera draws.
    QPoint StripGround(const engine::Camera& camera) {
        // In a viewport that starts at 0 and is 400 wide, at a scale of 1, the point lies at 340,
        // halfway up. The things in a strip must leave that spot free, or the drop would land on
        // one of them.
        const float scale = window.app->canvas.ScaleFactor();
        const engine::Rect& drawn = camera.viewport;
        return {static_cast<int>((drawn.x + drawn.width * 0.85f) * scale),
                static_cast<int>((drawn.y + drawn.height / 2) * scale)};
    }
    // A press on the point, moved in steps to the end and released there.
    void Drag(QPoint from, QPoint end) {
        // The pauses let the app handle each move as a separate event, so it sees a drag and not a
        // jump.
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
        window.RunFor(60);
        for (int step = 1; step <= 8; ++step) {
            // The offset is multiplied before it is divided, so rounding does not add up and the
            // eighth step lands exactly on the end. For 10 pixels, dividing first would give steps
            // of 1 and stop at 8.
            QTest::mouseMove(&window.view, from + (end - from) * step / 8);
            window.RunFor(40);
        }
        window.RunFor(200);
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, end);
        window.RunFor(400);
    }
    // Any row of the history will do, but its message must match whole.
    bool Chatted(const std::string& message) {
        const ChatHistory& chat = window.Object<ChatHistory>();
        return std::ranges::any_of(chat.rowsData,
                                   [&](const ChatRowData& row) { return row.message == message; });
    }
    // Counts only what hangs directly on the fighter, not what lies inside a container it carries.
    // The fighter must be on the board.
    std::size_t Carried() { return Placed(fighter)->Children().size(); }
    // The short wait lets the screen settle before the picture is taken.
    void Shot(const QString& name) {
        window.RunFor(300);
        window.Save(window.Grab(), name);
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), std::get<0>(GetParam()), std::get<1>(GetParam())};
    integration::ClientProcess gm{"gwen", server.Port()};
};

TEST_P(InventoryFlow, TheFighterEquipsSplitsAndMovesThingsBetweenTheWindowsAndTheBoard) {
    // Piet has two devices in this test: this one makes his account and joins the game, and the
    // app then signs in with the same account and plays.
    integration::ClientProcess joiner("piet", server.Port());
    integration::Account(gm);
    const std::string playerId = integration::Account(joiner);
    const integration::CreatedGame game = integration::Create(gm, "Cellar");
    EXPECT_EQ(joiner.Ok("join " + game.inviteCode), game.id);
    gm.Ok("connect " + game.id);
    gm.Ok("draw 0 0 6 6 stone_floor:0:");
    // One batch furnishes the room, with every parent listed before the things inside it. The
    // values are chosen for the steps below: a strength of 10 is too low for chain mail, the
    // proficiency in heavy armor leaves strength as the objection, and a stack of 5 arrows splits
    // unevenly.
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"2,2","name":"Brom",)j"
        R"j("player_id":")j" +
        playerId +
        R"j(","Fighter":"level:1","strength":"10",)j"
        R"j("proficiencies":"longsword,light armor,medium armor,heavy armor","hp":"12","hpMax":"12"},)j"
        R"j( {"type":"place","model":"longsword","entity_id":"100000002","parent_id":"100000001"},)j"
        R"j( {"type":"place","model":"chain mail","entity_id":"100000003","parent_id":"100000001"},)j"
        R"j( {"type":"place","model":"torch","entity_id":"100000004","parent_id":"100000001"},)j"
        R"j( {"type":"place","model":"arrows","entity_id":"100000005","parent_id":"100000001","count":"5"},)j"
        R"j( {"type":"place","model":"chest","entity_id":"100000006","position":"3,2"},)j"
        R"j( {"type":"place","model":"pouch","entity_id":"100000007","parent_id":"100000006"},)j"
        R"j( {"type":"place","model":"coin","entity_id":"100000008","parent_id":"100000006"}])j");

    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    // The coin is the last record of the batch, so the wait is for the end of the furnishing.
    ASSERT_TRUE(window.RunUntil([&] { return Placed(coin) != nullptr; }));
    window.RunFor(500);
    // The taps and drags below act for the active character, so the test stops here if the app has
    // picked none or another.
    ASSERT_EQ(window.app->play.ActiveCharacter(), Placed(fighter));
    const CameraManager& cameras = window.Object<CameraManager>();
    InventoryView& inventory = window.Object<InventoryView>();

    // The tab shows the four things.
    ASSERT_TRUE(window.Click("Canvas/PlayScreen/BottomPanel/Sheet/Tabs/Inventory"));
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Shown(); }));
    window.RunFor(300);
    // The longsword, the mail, the torch and the arrows. The chest stands on the board by itself,
    // so it and its contents do not count.
    EXPECT_EQ(Carried(), 4u);
    for (const char* id : {longsword, mail, torch, arrows}) {
        EXPECT_TRUE(Placed(id)->viewing) << id;
    }
    Shot(QStringLiteral("inventory"));

    // A tap names the longsword; Equip posts the line.
    window.Tap(InStrip(cameras.inventoryCamera, *Placed(longsword)));
    // Equip works on the selection, so the tap must have taken effect before the click.
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Selected() == Placed(longsword); }));
    EXPECT_EQ(window.LabelText(inventoryPath + "Name"), "Longsword");
    Shot(QStringLiteral("inventory-selected"));
    ASSERT_TRUE(window.Click(inventoryPath + "Controls/Equip"));
    ASSERT_TRUE(window.RunUntil([&] { return Chatted("equipped Longsword."); }));

    // Chain mail needs more strength than the fighter has.
    ASSERT_TRUE(window.Click("Canvas/PlayScreen/BottomPanel/Sheet/Tabs/Inventory"));
    // The tab was clicked again because sending the line brings the chat forward. Each later part
    // opens the inventory anew for the same reason.
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Shown(); }));
    window.RunFor(300);
    window.Tap(InStrip(cameras.inventoryCamera, *Placed(mail)));
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Selected() == Placed(mail); }));
    ASSERT_TRUE(window.Click(inventoryPath + "Controls/Equip"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows("Canvas/Dialog/Panel"); }));
    EXPECT_EQ(window.Object<DialogView>().Message(),
              "You are not strong enough to move freely in Chain Mail.  Are you sure you want to equip?");
    Shot(QStringLiteral("inventory-strength"));
    // The labels are checked before the click by position: button 1, counted from 0, is Cancel.
    EXPECT_EQ(testing::DialogButtonLabels(window), (std::vector<std::string>{"Confirm", "Cancel"}));
    ASSERT_TRUE(window.Click(testing::DialogButton(1)));
    window.RunFor(300);
    // The cast is to a reference, so it throws if the fighter is not a player character instead of
    // giving a null to read from.
    const auto& worn = dynamic_cast<PlayerCharacter&>(*Placed(fighter)).equipment;
    EXPECT_EQ(std::ranges::count(worn, Placed(mail)), 0) << "not equipped";

    // Split the arrows: 3 and 2 at first, 9 typed on the left holds at 4 and 1.
    ASSERT_TRUE(window.Click("Canvas/PlayScreen/BottomPanel/Sheet/Tabs/Inventory"));
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Shown(); }));
    window.RunFor(300);
    window.Tap(InStrip(cameras.inventoryCamera, *Placed(arrows)));
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Selected() == Placed(arrows); }));
    // The name carries the size of the stack, and the split below starts from this 5.
    EXPECT_EQ(window.LabelText(inventoryPath + "Name"), "Arrow (5)");
    ASSERT_TRUE(window.Click(inventoryPath + "Controls/Split"));
    const SplitView& split = window.Object<SplitView>();
    ASSERT_TRUE(window.RunUntil([&] { return split.Shown(); }));
    // The slider holds the right-hand share, and the left is what remains: 5 less 2 is 3.
    EXPECT_EQ(static_cast<int>(split.slider->Value()), 2);
    EXPECT_EQ(split.LeftCount(), 3);
    EXPECT_EQ(split.RightCount(), 2);
    Shot(QStringLiteral("split"));
    // Each side must keep at least one arrow, so of 5 the left can have no more than 4. The 9 is
    // brought down to that and the right follows with 1.
    ASSERT_TRUE(window.Type(splitPath + "Body/Viewport/Content/Counts/Left", "9"));
    window.RunFor(200);
    EXPECT_EQ(window.LabelText(splitPath + "Body/Viewport/Content/Counts/Left"), "4");
    EXPECT_EQ(window.LabelText(splitPath + "Body/Viewport/Content/Counts/Right"), "1");
    Shot(QStringLiteral("split-typed"));
    ASSERT_TRUE(window.Click(splitPath + "Buttons/Split"));
    // The split adds a fifth thing to the four carried. The old entity keeps the left share of 4,
    // and the new one holds the single arrow.
    ASSERT_TRUE(window.RunUntil([&] { return Carried() == 5u; }));
    EXPECT_EQ(Placed(arrows)->count, 4);

    // The torch dragged from the strip onto the board lies there.
    ASSERT_TRUE(window.Click("Canvas/PlayScreen/BottomPanel/Sheet/Tabs/Inventory"));
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Shown(); }));
    window.RunFor(300);
    // The drag starts at a point found through the strip's camera and ends at one found through
    // the board's. The square (2, 3) is next to the fighter's own at (2, 2), and free.
    Drag(InStrip(cameras.inventoryCamera, *Placed(torch)),
         window.PointOf(Units::FT2M(engine::Vector2Int{2, 3}, {1, 1})));
    // A thing without a parent lies on the board itself.
    ASSERT_TRUE(window.RunUntil([&] { return Placed(torch)->Parent() == nullptr; }));
    EXPECT_EQ(Placed(torch)->PositionInt(), (engine::Vector2Int{2, 3}));
    window.RunFor(300);
    // The position alone would not show that the torch can be seen, so the board's view is checked
    // as well.
    EXPECT_TRUE(window.InBoardView(window.Grab(), Placed(torch)->Position()));

    // The chest opened, then its contents from the board's action panel.
    const QPoint chestAt = window.PointOf(Placed(chest)->Position() + engine::Vector3{0, 0.3f, 0});
    // The point is raised by 0.3 so that the tap meets the chest and not the floor at its foot.
    // The same point serves twice: the closed chest offers Open, and the opened one offers
    // ViewContents.
    window.Tap(chestAt);
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows("Canvas/ActionPanel/Panel/Open"); }));
    ASSERT_TRUE(window.Click("Canvas/ActionPanel/Panel/Open"));
    // Gives the chest time to open, since the panel's offer depends on its state when it is
    // tapped.
    window.RunFor(1500);
    window.Tap(chestAt);
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows("Canvas/ActionPanel/Panel/ViewContents"); }));
    ASSERT_TRUE(window.Click("Canvas/ActionPanel/Panel/ViewContents"));
    const ContainerView& containers = window.Object<ContainerView>();
    // Both windows have to be up together for the drags between them. The container's comes first,
    // and the inventory tab is then clicked beside it.
    ASSERT_TRUE(window.RunUntil([&] { return containers.Shown(); }));
    ASSERT_TRUE(window.Click("Canvas/PlayScreen/BottomPanel/Sheet/Tabs/Inventory"));
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Shown(); }));
    window.RunFor(400);
    EXPECT_TRUE(Placed(coin)->viewing && Placed(pouch)->viewing);
    Shot(QStringLiteral("container"));

    // The coin onto the inventory's strip: picked up.
    const QPoint coinAt = InStrip(cameras.containerCamera, *Placed(coin));
    // The tap selects the coin before the drag. It proves that the point really meets the coin, so
    // a missed drag is not mistaken for a refused move.
    window.Tap(coinAt);
    ASSERT_TRUE(window.RunUntil([&] { return containers.Selected() == Placed(coin); }))
        << coinAt.x() << "," << coinAt.y() << " selected "
        << (window.app->play.selectedEntity != nullptr ? window.app->play.selectedEntity->Name() : "none");
    Shot(QStringLiteral("container-selected"));
    Drag(coinAt, StripGround(cameras.inventoryCamera));
    // The coin's parent changes from the chest to the fighter, without passing over the board.
    ASSERT_TRUE(window.RunUntil([&] { return Placed(coin)->Parent() == Placed(fighter); }));
    // A stack onto the container's strip: it goes in. The sent move showed the chat.
    ASSERT_TRUE(window.Click("Canvas/PlayScreen/BottomPanel/Sheet/Tabs/Inventory"));
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Shown(); }));
    window.RunFor(400);
    // This is the stack that kept its id through the split, with 4 arrows. The single arrow stays
    // with the fighter, so that picking up all has a stack to join.
    const std::string smallerId = arrows;
    Entity* smaller = Placed(smallerId);
    const QPoint stackAt = InStrip(cameras.inventoryCamera, *smaller);
    window.Tap(stackAt);
    // The entity is looked up again inside the wait instead of relying on the pointer taken above.
    ASSERT_TRUE(window.RunUntil([&] { return inventory.Selected() == Placed(smallerId); }))
        << stackAt.x() << "," << stackAt.y() << " selected "
        << (window.app->play.selectedEntity != nullptr ? window.app->play.selectedEntity->Name() : "none");
    Drag(stackAt, StripGround(cameras.containerCamera));
    ASSERT_TRUE(window.RunUntil([&] { return Placed(smallerId)->Parent() == Placed(chest); }));
    Shot(QStringLiteral("container-filled"));

    // Pick up all empties it: the pouch comes along and the arrows join the fighter's other
    // stack, on the GM's device as on the app's.
    ASSERT_TRUE(window.RunUntil([&] { return containers.PickupAllShown(); }));
    // The path is built at the moment of the click, while the container's window is open; after
    // the pick up it has closed.
    ASSERT_TRUE(window.Click(ContainerPath() + "Controls/PickupAll"));
    ASSERT_TRUE(window.RunUntil([&] { return Placed(pouch)->Parent() == Placed(fighter); }));
    EXPECT_FALSE(containers.Shown());
    // The arrows join the stack already carried, so their own entity ceases to exist. The reply
    // wanted is the one that says so, hence Call and its text and not Ok.
    EXPECT_EQ(gm.Call(std::string("state ") + arrows).text, std::string("no entity: ") + arrows);
    EXPECT_EQ(Placed(arrows), nullptr);
    // The chest itself stays on the board. Its coin was taken earlier, and the pouch and the
    // arrows have now followed.
    EXPECT_TRUE(Placed(chest)->Children().empty());
    window.RunFor(500);
    Shot(QStringLiteral("picked-up-all"));
}

// A phone in portrait and a wide window, named by their sizes, as in "390x844".
INSTANTIATE_TEST_SUITE_P(Sizes, InventoryFlow, ::testing::Values(std::tuple{390, 844}, std::tuple{1280, 800}),
                         [](const auto& size) {
                             return std::to_string(std::get<0>(size.param)) + "x" +
                                    std::to_string(std::get<1>(size.param));
                         });

} // namespace
} // namespace talemoot
