// Taking everything out of a chest of 1,000 things into a character who carries 200 (100 of
// the chest's things named like carried ones, so they join those stacks), and copying that
// chest with its contents, each beside anchors measured in the same run: one "modify" record
// with "parent_id" per thing, and one whole record (Save) per thing.

#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "support/TestCreature.h"
#include "util/NumberText.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace talemoot;

constexpr int32_t chestItems = 1000;
// Must not exceed carriedItems, or some of these chest names would have no carried thing to match.
constexpr int32_t likeCarried = 100;
constexpr int32_t carriedItems = 200;
constexpr int runs = 20;

// The steady clock never jumps back, but its starting point is arbitrary, so only the difference
// of two calls means anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One filled scene serves every measurement, so each measured action has to leave the chest and
// its things as they were for the next run.
class Inventory {
public:
    Inventory() {
        hero.id = "100000001";
        hero.SetName("Hero");
        hero.mapId = "0";
        hero.strength = 30;
        models.Register(hero);
        chest.id = "100000002";
        chest.SetName("Chest");
        chest.container = true;
        chest.mapId = "0";
        models.Register(chest);
        for (int32_t i = 0; i < carriedItems; ++i) {
            Item("Gear " + NumberText::Format(i), hero);
        }
        for (int32_t i = 0; i < chestItems; ++i) {
            // Thing 99 is "Gear 99", which the hero also carries; thing 100 is "Loot 100", which
            // matches no carried name.
            Item(i < likeCarried ? "Gear " + NumberText::Format(i) : "Loot " + NumberText::Format(i), chest);
        }
        // PickupAll is passed the chest but no taker, so the hero is made the active entity
        // beforehand.
        play.SetActiveEntity(&hero);
    }

    // The best of the runs, in seconds.
    static double Best(const std::function<std::size_t()>& once, std::size_t expected, const char* what) {
        double best = 1e9;
        for (int run = 0; run < runs; ++run) {
            const double start = Now();
            const std::size_t made = once();
            // The clock is read before the count is checked, so printing a mismatch adds nothing
            // to the time. A mismatch is only reported; the run still counts towards the best.
            best = std::min(best, Now() - start);
            if (made != expected) {
                std::fprintf(stderr, "%s: %zu records, not %zu\n", what, made, expected);
            }
        }
        return best;
    }

    std::size_t PickupAll() {
        // The records go nowhere: with no log to send them in the action stops after building them.
        models.PickupAll(chest);
        // Counts what is still in the chest, not records: 1,000 after each run means the next one
        // starts with a full chest.
        return chest.Children().size();
    }
    std::size_t Copy() {
        std::vector<ChangeData> changes;
        models.CopyChanges(chest, changes, hero.id);
        return changes.size();
    }
    std::size_t ModifyEach() {
        std::vector<ChangeData> changes;
        for (Entity* item : chest.Children()) {
            ChangeData change = item->ModifyChange();
            change.Set("parent_id", hero.id);
            changes.push_back(std::move(change));
        }
        return changes.size();
    }
    std::size_t SaveEach() {
        std::vector<ChangeData> changes;
        for (Entity* item : chest.Children()) {
            changes.push_back(item->Save());
        }
        return changes.size();
    }

private:
    void Item(const std::string& name, Entity& holder) {
        Entity& item = scene.Create<Entity>(name);
        // Count is read before this thing is registered, so ids stay distinct only while each Item
        // call registers its thing before the next.
        item.id = NumberText::Format(200000000 + static_cast<int32_t>(models.Count()));
        item.SetName(name);
        item.pickup = true;
        item.weight = 0;
        models.Register(item);
        item.SetParent(&holder);
    }

    // Members are initialised in this order: scene takes clock and log, and every reference below
    // comes from a call on scene, so none may move above it.
    engine::SystemClock clock;
    platform::StderrDiagnosticLog log;
    engine::Scene scene{clock, log};
    ModelManager& models = scene.Create<ModelManager>();
    PlayManager& play = scene.Create<PlayManager>();
    testing::TestCreature& hero = scene.Create<testing::TestCreature>("hero");
    Entity& chest = scene.Create<Entity>("chest");
};

} // namespace

int main() {
    Inventory inventory;
    const auto items = static_cast<std::size_t>(chestItems);
    const double modify = Inventory::Best([&] { return inventory.ModifyEach(); }, items, "modify");
    const double save = Inventory::Best([&] { return inventory.SaveEach(); }, items, "save");
    const double pickup = Inventory::Best([&] { return inventory.PickupAll(); }, items, "pickup all");
    // One record more than there are things, 1,001 in all, because the chest itself is copied too.
    const double copy = Inventory::Best([&] { return inventory.Copy(); }, items + 1, "copy");
    // Seconds times 1e6 gives microseconds for the whole pass over 1,000 things: 0.0005 s prints
    // as 500.0, or 0.5 for each thing.
    std::printf("anchor: a parent_id modify per thing  %9.1f us\n", modify * 1e6);
    std::printf("anchor: a whole record per thing      %9.1f us\n", save * 1e6);
    std::printf("PickupAll of %d into a carrier of %d %9.1f us  ratio to modify %6.2f\n", chestItems,
                carriedItems, pickup * 1e6, pickup / modify);
    std::printf("Copy of the chest and its %d        %9.1f us  ratio to save %6.2f\n", chestItems, copy * 1e6,
                copy / save);
    return 0;
}
