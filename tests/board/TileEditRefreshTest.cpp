/*
 * Replays one list of edits on two boards, one refreshed from just the squares that changed and
 * one taking the whole grid after each edit, and checks that both always end up looking the same.
 * Edited builds a board, applies the edits in turn and keeps a text picture after each, so the
 * test only has to compare lines. The edits build on one another, so their order matters, and both
 * runs use the same list. The whole-grid board is the yardstick: any difference means that the
 * quicker way missed something.
 */
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "rules/Door.h"
#include "rules/Openable.h"
#include "support/TileScene.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2Int;

// A daylit room of floor, 12 x 8, split by a wall at x = 6 with a gap at y = 3, with Ann's hero at
// (3, 3), a chest at (8, 2) and a closed door entity at (2, 5). One board takes only what each
// edit changed and keeps the rays the edit cannot reach; the other, keeping no tile changes and
// no rays, takes the whole grid and casts every ray every time.
struct Board {
    explicit Board(bool whole) {
        if (whole) {
            // Set before the first tile is laid, so this board has no list of changed squares to
            // offer from the start.
            scene.maps.KeepPieceChanges(0);
        }
        scene.tiles[2]->visibilityObscuring = VisiblityObscured::heavilyObscures;
        scene.maps.DelayedLoad("0", true);
        scene.Frames(1);
        for (int32_t x = 0; x < 12; ++x) {
            for (int32_t y = 0; y < 8; ++y) {
                // Column 6 is wall except at y = 3, so (6, 2) is wall and (6, 3) is the floor of
                // the gap.
                scene.maps.Set({x, y}, x == 6 && y != 3 ? "wall" : "floor");
            }
        }
        hero.mapId = "0";
        hero.SetPositionInt({3, 3});
        hero.hp = hero.newHp = 10;
        Put(chest, {8, 2});
        Put(door, {2, 5});
        door.visibilityObscuring = VisiblityObscured::heavilyObscures;
        // The lock hangs under the door, which lets a later edit open the door by setting Open on
        // the lock alone.
        lock.SetParent(&door);
        scene.maps.visibleMap->lighting = {LightLevel::bright, 10, false};
        lighting.Reload();
        scene.open.SignInAs(scene.open.ann);
        scene.open.play.SetActiveEntity(&hero);
        // Sight is worked out last, once Ann is signed in and her hero is active, so the first
        // picture already shows the room as the hero sees it.
        lighting.RefreshVisibility();
    }
    void Put(Entity& thing, Vector2Int square) {
        thing.mapId = "0";
        thing.SetPositionInt(square);
        // Follows every change of map or square made here, just as the edits call it after moving
        // the chest or the hero.
        models.MapUpdated();
    }

    // Declared first because the members below are made from it.
    testing::TileScene scene;
    ModelManager& models = scene.open.models;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    testing::TestCreature& hero = scene.open.Place("100000001", scene.open.ann);
    Entity& chest = scene.Make<Entity>("300000001", "chest");
    Door& door = scene.Make<Door>("300000002", "door");
    Openable& lock = scene.env.scene.Create<Openable>();
};

std::string Describe(const GenericEntity* thing) {
    // Tiles are told by their text and other things by their id, never by address, so that
    // pictures from two separate boards can be compared. Whatever is not a tile is taken to be an
    // Entity, so nothing else, and no null, may be passed in.
    if (const auto* tile = dynamic_cast<const MapPiece*>(thing)) {
        return "tile " + tile->TileText();
    }
    return static_cast<const Entity*>(thing)->id;
}

// What the grid and the sight say of each square around the room, a line a square, then the
// grid's own lists and the things' sight.
std::vector<std::string> Picture(Board& board) {
    std::vector<std::string> lines;
    // The range goes past the 12 x 8 room on all sides, from (-2, -2) to (15, 9), so it takes in
    // the tile later laid at (13, 4) and shows anything left behind outside the walls.
    for (int32_t x = -2; x < 16; ++x) {
        for (int32_t y = -2; y < 10; ++y) {
            std::string line = "(" + std::to_string(x) + "," + std::to_string(y) + "):";
            for (const GenericEntity* thing : board.models.GetMapSquareRaw({x, y})) {
                line += " " + Describe(thing);
            }
            // A square without an entry adds nothing to its line, so an entry on one board and
            // none on the other shows up as a difference.
            if (const SquareVisiblity* entry = board.lighting.visibleSquares.Find({x, y})) {
                line += " | level " + std::to_string(static_cast<int>(entry->lightLevel)) +
                        (entry->obscuresVision ? " blocks" : "") + (entry->Visible() ? " seen" : "");
            }
            if (const MapPiece* piece = board.scene.maps.Get(Square{x, y})) {
                line += piece->ActiveSelf() ? " | shown" : " | hidden";
            }
            lines.push_back(line);
        }
    }
    std::string tiles = "tiles:";
    // Written in the order of the list, so the same tiles in another order also count as a
    // difference.
    for (const ModelManager::Placement& each : board.models.TilePlacements()) {
        tiles += " " + std::to_string(each.square.x) + "," + std::to_string(each.square.y);
    }
    lines.push_back(tiles);
    std::string standing = "things:";
    for (const ModelManager::Placement& each : board.models.EntityPlacements()) {
        standing += " " + Describe(each.thing) + "@" + std::to_string(each.square.x) + "," +
                    std::to_string(each.square.y);
    }
    lines.push_back(standing);
    if (const auto& corners = board.models.TileCorners()) {
        lines.push_back("corners " + std::to_string(corners->low.x) + "," + std::to_string(corners->low.y) +
                        " " + std::to_string(corners->high.x) + "," + std::to_string(corners->high.y));
    }
    lines.push_back(std::string("chest ") + (board.chest.visible ? "seen" : "unseen") + ", door " +
                    (board.door.visible ? "seen" : "unseen"));
    // A tile taken away waits hidden in the pool, whatever the sight of the square it left.
    std::size_t shownOffGrid = 0;
    for (const MapPiece* piece : board.scene.env.scene.FindAll<MapPiece>()) {
        // Adds one for each tile that is active although the grid holds another piece, or none, at
        // its position. A pooled piece that sight had switched back on would be counted here.
        shownOffGrid += piece->ActiveSelf() && board.scene.maps.Get(Square(piece->PositionInt())) != piece;
    }
    lines.push_back("tiles shown off the grid: " + std::to_string(shownOffGrid));
    return lines;
}

// The lines where the pictures differ, each with both versions.
std::vector<std::string> Differences(const std::vector<std::string>& part,
                                     const std::vector<std::string>& whole) {
    std::vector<std::string> differ;
    // Runs to the longer length, since the corners line is left out when there are no tile
    // corners. A line that one picture lacks is shown as (none) and so still counts.
    for (std::size_t i = 0; i < std::max(part.size(), whole.size()); ++i) {
        const std::string a = i < part.size() ? part[i] : "(none)";
        const std::string b = i < whole.size() ? whole[i] : "(none)";
        if (a != b) {
            differ.push_back(a + "  but whole: " + b);
        }
    }
    return differ;
}

struct Edit {
    const char* name;
    std::function<void(Board&)> apply;
    // Whether the edit changes tiles, and so whether the board that keeps changes is expected to
    // take it square by square.
    bool tiles;
};

const std::vector<Edit>& Edits() {
    static const std::vector<Edit> edits{
        {"a wall beside the viewer",
         [](Board& b) {
             b.scene.maps.Set({4, 3}, "wall");
         },
         true},
        {"the wall taken down",
         [](Board& b) {
             b.scene.maps.Set({4, 3}, "floor");
         },
         true},
        {"the gap in the wall closed",
         [](Board& b) {
             b.scene.maps.Set({6, 3}, "wall");
         },
         true},
        {"a floor behind the wall repainted, out of sight",
         [](Board& b) {
             b.scene.maps.Set({9, 5}, "floor:1:Oak,0.5,0.25,0");
         },
         true},
        {"a doorway tile in the gap",
         [](Board& b) {
             // An earlier edit closed the gap, so the doorway replaces a wall here, not a floor.
             b.scene.maps.Set({6, 3}, "door");
         },
         true},
        {"a sided tile beside the viewer",
         [](Board& b) {
             b.scene.maps.Set({2, 3}, "sided");
         },
         true},
        // The sided tile's piece waits in the pool, and the next sided tile takes it.
        {"the sided tile taken up and laid past the doorway",
         [](Board& b) {
             b.scene.maps.Set({2, 3}, std::nullopt);
             b.scene.maps.Set({8, 3}, "sided");
         },
         true},
        {"the doorway walled up",
         [](Board& b) {
             b.scene.maps.Set({6, 3}, "wall");
         },
         true},
        {"a floor tile repainted",
         [](Board& b) {
             b.scene.maps.Set({2, 2}, "floor:1:Oak,0.5,0.25,0");
         },
         true},
        {"the door entity opened", [](Board& b) { b.lock.Open = true; }, false},
        {"corner tiles erased",
         [](Board& b) {
             b.scene.maps.Set({11, 7}, std::nullopt);
             b.scene.maps.Set({0, 0}, std::nullopt);
         },
         true},
        {"the last row erased",
         [](Board& b) {
             for (int32_t x = 0; x < 12; ++x) {
                 // The square (11, 7) is already empty from the edit before, so this row also
                 // covers erasing a square that holds no tile.
                 b.scene.maps.Set({x, 7}, std::nullopt);
             }
         },
         true},
        {"the corner floored again, where rays stopped",
         [](Board& b) {
             b.scene.maps.Set({0, 0}, "floor");
         },
         true},
        {"a tile laid past the room",
         [](Board& b) {
             // The room ends at x = 11, so this leaves column 12 empty and stretches the corners
             // of the grid to 13.
             b.scene.maps.Set({13, 4}, "floor");
         },
         true},
        {"the chest moved to another map",
         [](Board& b) {
             b.chest.mapId = "1";
             b.models.MapUpdated();
         },
         false},
        {"walls and floors on several squares, the hero stepping",
         [](Board& b) {
             b.scene.maps.Set({5, 2}, "wall");
             b.scene.maps.Set({5, 4}, "wall");
             b.scene.maps.Set({9, 6}, std::nullopt);
             b.scene.maps.Set({1, 6}, std::nullopt);
             // Erased and laid again before any refresh, so the square changes twice but is taken
             // once, as floor. The hero steps within the same edit, so new tiles and a new
             // viewpoint meet in one refresh.
             b.scene.maps.Set({1, 6}, "floor");
             b.hero.SetPositionInt({3, 2});
             b.models.MapUpdated();
         },
         true},
        {"the wall's column erased",
         [](Board& b) {
             // Stops at y = 6 because row 7 was erased earlier.
             for (int32_t y = 0; y < 7; ++y) {
                 b.scene.maps.Set({6, y}, std::nullopt);
             }
         },
         true},
    };
    return edits;
}

// The board's picture before the edits and after each; with whether each edit of tiles was
// taken square by square.
struct EditRun {
    // Holds one more entry than there are edits: the first is the untouched board, so the picture
    // after edit i is at i + 1, while bySquare uses i itself.
    std::vector<std::vector<std::string>> pictures;
    std::vector<bool> bySquare;
};

EditRun Edited(bool whole) {
    // The board's managers are the scene's single instances: one board at a time.
    Board board(whole);
    EditRun run;
    run.pictures.push_back(Picture(board));
    for (const Edit& edit : Edits()) {
        // Read before the edit, so that the question asked after the refresh covers just the tiles
        // this edit changed.
        const std::uint64_t before = board.models.TilesRevision();
        edit.apply(board);
        if (whole) {
            // Dropped after the edit and before the refresh, so that every ray is cast anew and
            // nothing is carried over from the last picture.
            board.lighting.ForgetRays();
        }
        board.lighting.RefreshVisibility();
        run.pictures.push_back(Picture(board));
        // Testing edit.tiles first keeps an edit of entities from counting as taken by square,
        // whatever the tile log would answer for it.
        run.bySquare.push_back(edit.tiles && board.models.TilesChangedSince(before).has_value());
    }
    return run;
}

TEST(TileEditRefreshTest, AnEditTakenSquareBySquareLeavesWhatTakingTheWholeGridLeaves) {
    const EditRun part = Edited(false);
    const EditRun whole = Edited(true);
    // If the boards differed before any edit, every later comparison would fail for that reason,
    // so the test stops here.
    ASSERT_EQ(Differences(part.pictures[0], whole.pictures[0]), std::vector<std::string>{});
    for (std::size_t i = 0; i < Edits().size(); ++i) {
        const Edit& edit = Edits()[i];
        EXPECT_EQ(Differences(part.pictures[i + 1], whole.pictures[i + 1]), std::vector<std::string>{})
            << edit.name;
        // Guards the comparison above: two boards that both ignored an edit would agree and prove
        // nothing.
        EXPECT_NE(part.pictures[i + 1], part.pictures[i]) << edit.name << " changed nothing to compare";
        // Equal pictures alone would not show that the changed squares were really used, so each
        // run must also have gone its own way: by square for tile edits on the one board, and not
        // at all on the other.
        EXPECT_EQ(part.bySquare[i], edit.tiles) << edit.name << ": the tiles were not taken square by square";
        EXPECT_FALSE(whole.bySquare[i]) << edit.name;
    }
}

} // namespace
} // namespace talemoot
