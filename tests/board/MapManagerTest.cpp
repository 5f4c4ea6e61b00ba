/*
 * Drives the map manager of a test scene with change records and load requests, then checks which
 * maps exist, which is current, which is shown and what was reported. The scene starts with one
 * map of id 0 that is both current and visible, and each test builds on that state. The current
 * map and the visible map are tracked apart, because a load may change the one at once and the
 * other only on a later frame.
 */
#include "board/MapManager.h"

#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Speed = LogManager::PlaybackSpeedValue;

// Leaving the name out sets it to empty text, which the manager treats as no name: adding a map is
// refused for it, and an edit keeps the old name.
ChangeData MapRecord(std::string_view type, std::string_view mapId, std::string_view name = {}) {
    ChangeData record;
    record.Set("type", type);
    record.Set("map_id", mapId);
    record.Set("name", name);
    return record;
}

class MapManagerTest : public ::testing::Test {
protected:
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const Map* map : maps.Maps()) {
            ids.push_back(map->id);
        }
        return ids;
    }

    testing::LogScene scene;
    // Refers into the scene, so it has to be declared after it.
    MapManager& maps = scene.maps;
};

TEST_F(MapManagerTest, TheShowingOfAMapWaitsWhilePlaybackSkipsAndTheLastRequestWins) {
    maps.ProcessAddMap(MapRecord("add_map", "1", "Crypt"));
    maps.ProcessAddMap(MapRecord("add_map", "2", "Tower"));
    scene.logs.playbackSpeed = Speed::skip;
    // The second argument decides whether the map also becomes current. Here 1 becomes current,
    // and 2 is only asked to be shown.
    maps.DelayedLoad("1", true);
    maps.DelayedLoad("2", false);
    scene.Frames(3);
    EXPECT_EQ(maps.currentMap->id, "1") << "the current map changes at once";
    EXPECT_EQ(maps.visibleMap->id, "0");
    EXPECT_EQ(scene.Logged("Set current map to: Crypt"), 1u);

    // Once skipping ends, one frame shows map 2, the later request, though map 1 is still the
    // current one.
    scene.logs.playbackSpeed = Speed::play;
    scene.Frames(1);
    EXPECT_EQ(maps.visibleMap->id, "2");
    maps.DelayedLoad("1", false);
    EXPECT_EQ(maps.visibleMap->id, "1") << "not skipping, the map shows at once";
    maps.DelayedLoad("7", true);
    EXPECT_EQ(scene.env.Reports().back(), "no such map: 7");
}

TEST_F(MapManagerTest, RecordsThatCannotApplyAreReportedAndChangeNothing) {
    maps.ProcessAddMap(MapRecord("add_map", "1", "Crypt"));
    // This record has a type but no map id. It serves two cases, which is why the report for
    // setting the current map quotes remove_map.
    ChangeData noId;
    noId.Set("type", "remove_map");
    // Plain functions, not member pointers: GCC's vptr check misreads a call through a member
    // pointer here, so the table would not run under the sanitizers.
    using Apply = void (*)(MapManager&, const ChangeData&);
    const Apply add = [](MapManager& m, const ChangeData& record) {
        m.ProcessAddMap(record);
    };
    const Apply remove = [](MapManager& m, const ChangeData& record) {
        m.ProcessRemoveMap(record);
    };
    const Apply edit = [](MapManager& m, const ChangeData& record) {
        m.ProcessEditMap(record);
    };
    const Apply setCurrent = [](MapManager& m, const ChangeData& record) {
        m.ProcessSetCurrentMap(record);
    };
    struct Case {
        ChangeData record;
        Apply apply;
        std::string report;
    };
    const std::vector<Case> cases{
        {MapRecord("add_map", "2"), add, "no map name passed: {type:add_map, map_id:2}"},
        {noId, remove, "no map id passed: {type:remove_map}"},
        {MapRecord("remove_map", "0"), remove, "Can't delete current map: "},
        {MapRecord("remove_map", "9"), remove, "map not found: 9"},
        {MapRecord("edit_map", "9", "Nowhere"), edit, "no map found for id: 9"},
        {noId, setCurrent, "no map id passed: {type:remove_map}"},
    };
    // The cases share one manager and run in order, so a record that did change something would
    // show in the checks after the loop.
    for (const Case& c : cases) {
        c.apply(maps, c.record);
        EXPECT_EQ(scene.env.Reports().back(), c.report);
    }
    EXPECT_EQ(Ids(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(maps.currentMap->id, "0");
}

TEST_F(MapManagerTest, MapsAreAddedReplacedEditedAndRemoved) {
    ChangeData crypt = MapRecord("add_map", "1", "Crypt");
    // Lighting unlike the default is set so that the replacement, which brings none, can be told
    // from the map it replaces.
    crypt.Set("lighting", "dim,22,True");
    maps.ProcessAddMap(crypt);
    // Shows map 1 without making it current. Map 0 stays current, so map 1 can be removed further
    // down.
    maps.DelayedLoad("1", false);
    maps.ProcessAddMap(MapRecord("add_map", "1", "Crypt II"));
    EXPECT_EQ(scene.env.Reports().back(), "Map 1 already exists, replacing!");
    EXPECT_EQ(maps.visibleMap.Get(), maps.Get("1")) << "the shown map is its replacement";
    EXPECT_EQ(maps.Get("1")->Save().Get("lighting"), "bright,10,False") << "the old lighting went with it";

    // The edit carries an empty name and a world flag. The saved text below shows Crypt II kept
    // and only the flag changed.
    ChangeData edit = MapRecord("edit_map", "1");
    edit.Set("world", true);
    maps.ProcessEditMap(edit);
    EXPECT_EQ(maps.Get("1")->Save().ToString(),
              "{map_id:1, name:Crypt II, lighting:bright,10,False, world:True, vision_setting:player}");

    maps.ProcessRemoveMap(MapRecord("remove_map", "1"));
    EXPECT_EQ(Ids(), std::vector<std::string>{"0"});
    EXPECT_EQ(maps.visibleMap->id, "0") << "the current map is shown instead";

    // With true no map is left, not even a current one; with false a new start map is made,
    // current and shown.
    maps.Clear(true);
    EXPECT_TRUE(maps.Maps().empty());
    EXPECT_FALSE(maps.currentMap);
    maps.Clear(false);
    EXPECT_EQ(maps.currentMap->name, "Start Map");
    EXPECT_EQ(maps.visibleMap.Get(), maps.currentMap);
}

} // namespace
} // namespace talemoot
