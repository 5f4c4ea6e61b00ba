#pragma once

#include "board/BoardContent.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "screens/common/FlashView.h"
#include "screens/editor/EditMapView.h"
#include "screens/editor/MapPaletteArea.h"
#include "support/LogScene.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// The GM in an open game with the catalogue's tiles and board settings, on the start map, with
// the map editor open on its palette. A test reads as the GM's taps and strokes on squares.
class MapEditScene : public LogScene {
public:
    MapEditScene();
    ~MapEditScene();

    // The palette's copy of the model; a model not in the palette ends the test.
    MapPiece& PaletteTile(std::string_view model);
    // The palette tile of the model becomes the brush, as tapping it in the palette does.
    void Choose(std::string_view model);
    void Tap(Square square);
    // Down on the first square, moved over each of the others in turn, released on the last.
    void Stroke(const std::vector<Square>& path);
    // Every tile as "x,y text", in grid order.
    std::vector<std::string> Grid() const;
    // How many times the size limit's refusal was shown.
    std::size_t TooLargeToasts() const;

    BoardContent board;
    FlashView& flash;
    MapPaletteArea& palette;
    EditMapView& editor;
};

} // namespace talemoot::testing
