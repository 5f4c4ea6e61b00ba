#pragma once

#include "board/BoardContent.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/PointerHandler.h"
#include "engine/PointerSnapshot.h"
#include "screens/common/FlashView.h"
#include "screens/editor/EditMapView.h"
#include "screens/editor/MapPaletteArea.h"
#include "support/LogScene.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// The GM in an open game with the catalogue's tiles and board settings, on the start map, with
// the map editor open on its palette. A test reads as the GM's taps and strokes on squares: each
// goes through the pointer snapshot, at the pixel where the main camera shows the square's
// centre, to the pointer handler, which picks the square and calls the selected tool.
class MapEditScene : public LogScene {
public:
    MapEditScene();
    ~MapEditScene();

    // The palette's copy of the model; a model not in the palette ends the test.
    MapPiece& PaletteTile(std::string_view model);
    // The palette tile of the model becomes the brush, as tapping it in the palette does.
    void Choose(std::string_view model);
    void Tap(Square square);
    // Down on the first square, moved over each of the others in turn, released on the last;
    // begun runs once the stroke has started, before its first move.
    void Stroke(const std::vector<Square>& path, const std::function<void()>& begun = {});
    // The same stroke without the release: a second finger comes down beside the first and the
    // two move on together, then both lift.
    void StrokeThenPinch(const std::vector<Square>& path);
    // The pixel of the square's centre; a square off the board's view ends the test.
    engine::Vector2 ScreenOf(Square square) const;
    // Every tile as "x,y text", in grid order.
    std::vector<std::string> Grid() const;
    // How many times the size limit's refusal was shown.
    std::size_t TooLargeToasts() const;

    BoardContent board;
    FlashView& flash;
    MapPaletteArea& palette;
    EditMapView& editor;
    PointerHandler& handler;
    engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();

private:
    void PointAt(Square square);
    void TwoFingers();
    void StrokeUntilLast(const std::vector<Square>& path, const std::function<void()>& begun = {});
};

} // namespace talemoot::testing
