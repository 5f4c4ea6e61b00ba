#pragma once

#include "board/MapManager.h"

namespace talemoot::testing {

// Draws a room with the catalogue's tiles, as a GM's edits do: a floor over x 0 to 5 and y 0 to
// 3, a wall along y 4 from x 0 to 6 turning south down x 6 to y 0, and a doorway in the wall at
// (2, 4). Header only: the test client draws it too.
inline void DrawRoom(MapManager& maps) {
    for (int x = 0; x <= 5; ++x) {
        for (int y = 0; y <= 3; ++y) {
            maps.Set({x, y}, "stone_floor:0:");
        }
    }
    for (int x = 0; x <= 6; ++x) {
        maps.Set({x, 4}, x == 2 ? "doorway:0::t" : "stone_wall:0::i");
    }
    for (int y = 3; y >= 0; --y) {
        maps.Set({6, y}, "stone_wall:0::i");
    }
}

} // namespace talemoot::testing
