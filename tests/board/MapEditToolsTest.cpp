/*
 * Drives the map editing tools over a test scene and checks the grid, the brush and the undo
 * history they leave. Strokes and taps mostly go through the scene to the selected tool, which
 * sets or clears squares in the map manager and records a version when the gesture ends. Strokes
 * to squares far off are handed to the tool itself. Versions are compared before and after a
 * gesture, so the order of selecting, reading the version and stroking matters. The brush is
 * static state of the editor view, shared by the palette, the dropper and the drawing tools.
 */
#include "board/MapEditTools.h"

#include "engine/Renderer.h"
#include "support/MapEditScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class MapEditToolsTest : public ::testing::Test {
protected:
    // The brush is static and outlives a fixture, so each test begins by choosing it afresh, even
    // after one that cleared it.
    MapEditToolsTest() { scene.Choose("stone_floor"); }

    // The squares holding a tile, in grid order.
    std::vector<Square> Filled() const {
        // The expected lists are compared in order: x ascending first, then y, as in {0, 0}, {0,
        // 1}, {1, 0}.
        std::vector<Square> squares;
        for (const MapPiece* piece : maps.CurrentPieces()) {
            squares.emplace_back(piece->PositionInt());
        }
        return squares;
    }
    // Both corners are included, and from must be the lower-left one, or the loops set nothing.
    // The whole fill is one undo version, which tests that count versions must include.
    void FillRectangle(Square from, Square to, const std::string& text) {
        for (int x = from.x; x <= to.x; ++x) {
            for (int y = from.y; y <= to.y; ++y) {
                maps.Set({x, y}, text);
            }
        }
        maps.RecordUndo();
    }
    // Needs a chosen brush: after a reset there is no text to dereference.
    std::string Brush() const { return *EditMapView::selectedMapPieceString; }
    // A stroke of the tool from one square to the other, handed to it directly: no pixel of the
    // board's view reaches the squares.
    static void DirectStroke(MapEditTool& tool, Square from, Square to) {
        // The end square goes in twice because the box tools draw on the move and again on the
        // release, and the release records the version.
        tool.DragStart(from);
        tool.Drag(to);
        tool.DragEnd(to);
    }

    // Declared ahead of the two references, which bind to its members and so need it constructed
    // first.
    testing::MapEditScene scene;
    MapManager& maps = scene.maps;
    EditMapView& editor = scene.editor;
};

TEST_F(MapEditToolsTest, EachStrokeLeavesItsSquaresSetAndIsOneUndoStep) {
    struct Case {
        const char* name;
        MapEditTool& tool;
        std::vector<Square> path;
        std::vector<Square> set;
    };
    // The wall sets the border of its 4 by 4 rectangle, 16 - 4 = 12 squares. Paint sets the
    // squares moved to: neither the starting {0, 0} nor {1, 1}, which the move from {1, 0} to {1,
    // 2} jumps over.
    const std::vector<Case> cases{
        {"box", editor.boxTool, {{0, 0}, {2, 1}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {"box dragged back before release",
         editor.boxTool,
         {{0, 0}, {2, 1}, {1, 1}},
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"box to a lower-left corner", editor.boxTool, {{1, 1}, {0, 0}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"wall",
         editor.wallTool,
         {{0, 0}, {3, 3}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 3}, {2, 0}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {"paint", editor.paintTool, {{0, 0}, {1, 0}, {1, 2}}, {{1, 0}, {1, 2}}},
    };
    for (const Case& c : cases) {
        maps.Revert();
        editor.SelectTool(c.tool);
        // Read after the revert and the tool choice, so that the difference counts the stroke
        // alone.
        const std::size_t before = maps.UndoVersion();
        scene.Stroke(c.path);
        EXPECT_EQ(Filled(), c.set) << c.name;
        EXPECT_EQ(maps.UndoVersion(), before + 1) << c.name;
        maps.Undo();
        EXPECT_EQ(Filled(), std::vector<Square>{}) << c.name << ": one undo takes the whole stroke back";
    }
}

TEST_F(MapEditToolsTest, AWallKeepsWhatTheInnerSquaresHeldAndItsTilesTakeTheirShapes) {
    FillRectangle({1, 1}, {2, 2}, "rubble_floor:0:");
    editor.SelectTool(editor.wallTool);
    scene.Choose("stone_wall");
    scene.Stroke({{0, 0}, {3, 3}});
    // 12 border squares and the 4 inner ones filled beforehand. A wall stroke that cleared its
    // inside would leave 12.
    EXPECT_EQ(Filled().size(), 16u);
    for (const Square inner : {Square{1, 1}, Square{1, 2}, Square{2, 1}, Square{2, 2}}) {
        EXPECT_EQ(maps.Get(inner)->model, "rubble_floor");
    }
    const auto mesh = [&](Square square) {
        return maps.Get(square)->MF()->sharedMesh->name;
    };
    EXPECT_NE(mesh({0, 0}), mesh({0, 1})) << "a corner is not a straight piece";
    // Two squares of the same side, neither a corner, so both take the straight shape.
    EXPECT_EQ(mesh({0, 1}), mesh({0, 2}));
}

TEST_F(MapEditToolsTest, TheEraserClearsARectangleByStrokeAndOneSquareByTap) {
    // Twelve tiles. The stroke over x 1 to 3 and y 0 to 1 takes six and the tap one more, which
    // leaves five.
    FillRectangle({0, 0}, {3, 2}, "stone_floor:0:");
    editor.SelectTool(editor.eraseTool);
    scene.Stroke({{1, 0}, {3, 1}});
    EXPECT_EQ(Filled(), (std::vector<Square>{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    scene.Tap({0, 1});
    EXPECT_EQ(Filled(), (std::vector<Square>{{0, 0}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    // The fill, the stroke and the tap, one version each.
    EXPECT_EQ(maps.UndoVersion(), 3u);
}

TEST_F(MapEditToolsTest, ATapThatChangesNothingStillCountsAsAnUnsavedEdit) {
    maps.Set({0, 0}, Brush());
    // Feeding the save record back in makes this grid the stored one, so the edits below start
    // from a state without changes.
    maps.ProcessEditMap(*maps.SaveChange());
    ASSERT_FALSE(maps.Changes());
    for (MapEditTool* tool :
         {static_cast<MapEditTool*>(&editor.bucketTool), static_cast<MapEditTool*>(&editor.boxTool)}) {
        editor.SelectTool(*tool);
        // The brush is the tile already there, so the grid stays the same and the new version
        // alone makes the difference.
        scene.Tap({0, 0});
        EXPECT_EQ(Filled(), (std::vector<Square>{Square{0, 0}}));
        EXPECT_TRUE(maps.Changes());
        maps.Undo();
        EXPECT_FALSE(maps.Changes()) << "undone";
    }
    // The box tool is still selected from the loop's last round.
    scene.Tap({0, 0});
    maps.Save();
    EXPECT_FALSE(maps.Changes()) << "saved";
}

TEST_F(MapEditToolsTest, TheBucketFillsAnEnclosedAreaAndWithoutABrushChangesNoSquare) {
    // A ring of walls around an empty centre. The hole gets its own version, so undoing the
    // bucket's fill returns to the ring with the hole.
    FillRectangle({0, 0}, {2, 2}, "stone_wall:0::i");
    maps.Set({1, 1}, std::nullopt);
    maps.RecordUndo();
    editor.SelectTool(editor.bucketTool);
    scene.Tap({1, 1});
    EXPECT_EQ(maps.Get(Square{1, 1})->model, "stone_floor");
    // Empties the centre again, so the tap without a brush has the same area to fill.
    maps.Undo();

    EditMapView::selectedMapPieceString.reset();
    const std::size_t before = maps.UndoVersion();
    scene.Tap({1, 1});
    EXPECT_EQ(maps.Get(Square{1, 1}), nullptr);
    EXPECT_EQ(maps.Get(Square{0, 0})->model, "stone_wall");
    EXPECT_EQ(maps.UndoVersion(), before + 1) << "the tap still records a version";
}

TEST_F(MapEditToolsTest, AStrokeEndsWithTheToolItBeganWithWhateverHappensMeanwhile) {
    struct Case {
        const char* name;
        // Run by the scene while the stroke is under way.
        std::function<void()> meanwhile;
    };
    const std::vector<Case> cases{
        {"the editor closes",
         [] {
             EditMapView::SetEditing(false);
         }},
        {"another tool is chosen",
         [this] {
             // Had the rest of the stroke gone to the eraser, the box would not reach its last
             // corner {2, 1}.
             editor.SelectTool(editor.eraseTool);
         }},
    };
    for (const Case& c : cases) {
        maps.Revert();
        // The first case switches editing off in static state, so it is switched on again for each
        // case.
        EditMapView::SetEditing(true);
        editor.SelectTool(editor.boxTool);
        const std::size_t before = maps.UndoVersion();
        scene.Stroke({{0, 0}, {1, 1}, {2, 1}}, c.meanwhile);
        EXPECT_EQ(Filled(), (std::vector<Square>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}})) << c.name;
        EXPECT_EQ(maps.UndoVersion(), before + 1) << c.name << ": one version for the stroke";
    }
}

TEST_F(MapEditToolsTest, AStrokeEndedByASecondFingerIsDrawnRecordedAndTakenBack) {
    // A tile outside the stroke, to show that taking the stroke back leaves earlier work in place.
    FillRectangle({5, 5}, {5, 5}, "stone_wall:0::i");
    const std::vector<std::string> before = scene.Grid();
    editor.SelectTool(editor.boxTool);
    scene.StrokeThenPinch({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(scene.Grid(), before);
    // The stroke was recorded and then undone, not merely dropped, so a redo can bring it back.
    EXPECT_TRUE(maps.AreRedos());
    maps.Redo();
    // 3 * 3 squares of the stroke and the tile at {5, 5}.
    EXPECT_EQ(Filled().size(), 10u) << "the stroke was drawn to where the fingers were, and recorded";
    EXPECT_EQ(maps.Get(Square{2, 2})->model, "stone_floor");
}

TEST_F(MapEditToolsTest, TheDropperTakesATilesModelAndMaterialsFromThePalette) {
    editor.SelectTool(editor.dropperTool);
    const std::string brush = Brush();
    scene.Tap({4, 4});
    EXPECT_EQ(Brush(), brush) << "an empty square";
    EXPECT_EQ(editor.SelectedTool(), &editor.dropperTool);

    // A model the palette lacks: the dropper reports it and keeps both the brush and itself
    // selected.
    maps.Set({0, 0}, "lava_pool:0:");
    scene.Tap({0, 0});
    EXPECT_TRUE(scene.Reported("couldn't find a match for mapPiece: " + maps.Get(Square{0, 0})->Name()));
    EXPECT_EQ(Brush(), brush);
    EXPECT_EQ(editor.SelectedTool(), &editor.dropperTool);

    maps.Set({1, 0}, "stone_wall:1:Oak::i");
    const MapPiece& tapped = *maps.Get(Square{1, 0});
    scene.Tap({1, 0});
    // A successful pick hands over to the box tool, so the next stroke draws with the picked tile.
    EXPECT_EQ(editor.SelectedTool(), &editor.boxTool);
    EXPECT_EQ(editor.selectedPiece, &scene.PaletteTile("stone_wall"));
    EXPECT_EQ(Brush(), scene.PaletteTile("stone_wall").TileText());
    EXPECT_EQ(Brush().substr(0, Brush().find(':')), "stone_wall");
    // The palette tile itself took the tapped tile's materials, and the brush is its text.
    EXPECT_EQ(scene.PaletteTile("stone_wall").MatsString(), tapped.MatsString());
}

TEST_F(MapEditToolsTest, ThePanToolIgnoresTapsAndAPaintStrokeWithoutMovesRecordsNothing) {
    editor.SelectTool(editor.panTool);
    EXPECT_TRUE(editor.Panning());
    scene.Tap({0, 0});
    scene.Stroke({{0, 0}, {2, 2}});
    EXPECT_EQ(Filled(), std::vector<Square>{});
    EXPECT_EQ(maps.UndoVersion(), 0u);

    editor.SelectTool(editor.paintTool);
    EXPECT_FALSE(editor.Panning());
    // A press and release on one square. Paint draws on moves, so there is nothing to record,
    // while the tap further down does paint its square.
    scene.Stroke({{0, 0}});
    EXPECT_EQ(maps.UndoVersion(), 0u);
    EXPECT_FALSE(maps.Changes());
    scene.Tap({3, 3});
    EXPECT_EQ(Filled(), (std::vector<Square>{Square{3, 3}}));
    EXPECT_EQ(maps.UndoVersion(), 1u);
}

TEST_F(MapEditToolsTest, SaveSendsTheWholeGridAsOneRecordOnlyWhenTheLogTakesIt) {
    editor.SelectTool(editor.boxTool);
    scene.Stroke({{0, 0}, {2, 1}});
    scene.Stroke({{4, 0}, {4, 3}});
    EXPECT_EQ(scene.logs.pendingLog, std::nullopt) << "nothing is sent per stroke";

    // A save is refused for this player. The game master is put back afterwards so that the next
    // one goes out.
    scene.open.play.viewPlayer = scene.open.ann;
    maps.Save();
    EXPECT_EQ(scene.logs.pendingLog, std::nullopt);
    EXPECT_TRUE(maps.Changes()) << "a refused save leaves the edits unsaved";
    scene.open.play.viewPlayer = scene.open.gm;

    maps.Save();
    ASSERT_TRUE(scene.logs.pendingLog);
    ASSERT_EQ(scene.logs.pendingLog->changes.size(), 1u);
    // Points into the pending log, so it holds good only while that log stays. The refused save
    // further down does not replace it.
    const ChangeData& record = scene.logs.pendingLog->changes[0];
    EXPECT_EQ(record.Get("type"), "edit_map");
    EXPECT_EQ(record.Get("map_id"), maps.VisibleMap()->id);
    EXPECT_TRUE(record.Get("data"));
    EXPECT_FALSE(maps.Changes());
    const std::vector<std::string> drawn = scene.Grid();
    // 3 * 2 squares from the first stroke and 4 from the second.
    ASSERT_EQ(drawn.size(), 10u);

    // One more tile after the save, which the record must not contain.
    scene.Stroke({{6, 0}, {6, 0}});
    maps.Save();
    EXPECT_TRUE(maps.Changes()) << "while a log is on its way another is refused";

    maps.ProcessEditMap(record);
    EXPECT_EQ(scene.Grid(), drawn) << "the record holds the grid it was saved from";
}

TEST_F(MapEditToolsTest, AStrokeToAFarSquareStopsAtTheSizeLimitWithOneToastPerDraw) {
    ASSERT_EQ(maps.maxMapDimension, 200);
    editor.SelectTool(editor.boxTool);
    // Called step by step, not through DirectStroke, to count the toasts after each draw.
    editor.boxTool.DragStart({0, 0});
    editor.boxTool.Drag({1000000, 1000000});
    EXPECT_EQ(scene.TooLargeToasts(), 1u);
    editor.boxTool.DragEnd({1000000, 1000000});
    EXPECT_EQ(scene.TooLargeToasts(), 2u);
    // The move draws without recording; the release adds the one version.
    EXPECT_EQ(maps.UndoVersion(), 1u);
    EXPECT_EQ(maps.CurrentPieces().size(), 200u * 200u);
    EXPECT_EQ(maps.GetBounds(), (engine::RectInt{0, 0, 200, 200}));

    DirectStroke(editor.eraseTool, {-1000000, -1000000}, {1000000, 1000000});
    EXPECT_EQ(maps.CurrentPieces().size(), 0u);
    EXPECT_EQ(scene.TooLargeToasts(), 2u) << "erasing is never refused";
}

// The far stroke visits only the squares near the grid; it must end with the grid a visit of
// every square of the rectangle gives, on a small limit where that visit is cheap.
TEST_F(MapEditToolsTest, ABoundedDrawEndsAsAVisitOfEverySquareDoes) {
    struct Case {
        const char* name;
        bool wall;
        bool erase;
        Square from;
        Square to;
    };
    const std::vector<Case> cases{
        {"box beyond the limit", false, false, {-9, -3}, {12, 14}},
        {"box far from the grid", false, false, {20, 20}, {30, 30}},
        {"wall beyond the limit", true, false, {-8, -8}, {10, 3}},
        {"erase around the grid", false, true, {-10, -10}, {10, 10}},
    };
    // The starting grid is 4 by 3, so it can grow by two columns and three rows before squares are
    // refused.
    maps.maxMapDimension = 6;
    for (int x = 0; x <= 3; ++x) {
        maps.Set({x, 0}, "stone_wall:0::i");
        maps.Set({x, 2}, "ploughed_field:0:");
    }
    maps.Set({1, 1}, "doorway:0:");
    maps.RecordUndo();
    scene.Choose("stone_wall");
    for (const Case& c : cases) {
        // Read anew for each case, since the scene's count runs on through the whole test.
        const std::size_t toasts = scene.TooLargeToasts();
        MapBoxTool& tool = c.wall    ? editor.wallTool
                           : c.erase ? static_cast<MapBoxTool&>(editor.eraseTool)
                                     : editor.boxTool;
        DirectStroke(tool, c.from, c.to);
        // The move and the release each draw, and each draw shows it once.
        EXPECT_EQ(scene.TooLargeToasts(), toasts + (c.erase ? 0u : 2u)) << c.name;
        const std::vector<std::string> drawn = scene.Grid();
        // Back to the starting grid, so the plain visit begins where the stroke did.
        maps.Undo();

        const std::optional<std::string> s = c.erase ? std::nullopt : tool.DrawString();
        for (int x = c.from.x; x <= c.to.x; ++x) {
            for (int y = c.from.y; y <= c.to.y; ++y) {
                // For the wall from {-8, -8} to {10, 3}, row 3 is the side near the grid. Going up
                // in x, -3 would make it 7 wide and is refused, -2 makes it 6 and is taken, and
                // then 4 is refused.
                if (!c.wall || x == c.from.x || x == c.to.x || y == c.from.y || y == c.to.y) {
                    maps.Set({x, y}, s);
                }
            }
        }
        EXPECT_EQ(drawn, scene.Grid()) << c.name;
        // The plain visit recorded no version, so this drops it and the next case starts from the
        // same grid.
        maps.ClearUnrecordedChanges();
    }
}

} // namespace
} // namespace talemoot
