#pragma once

#include "board/MapEditTool.h"

#include <cstdint>
#include <optional>
#include <string>

namespace talemoot {

// Moves the camera only: the pointer handler starts no stroke while it is selected.
class MapPanTool : public MapEditTool {
public:
    void Click(Square) override {}
};

// Freehand: every square the pointer passes gets the brush.
class MapPaintTool : public MapEditTool {
public:
    void Click(Square square) override;
    void Drag(Square square) override;
    void DragEnd(Square square) override;

    bool didDrag = false;
};

// A filled rectangle from where the stroke began to the pointer, redrawn from the last recorded
// version on every new square.
class MapBoxTool : public MapEditTool {
public:
    void Click(Square square) override;
    void DragStart(Square square) override;
    void Drag(Square square) override;
    void DragEnd(Square square) override;
    // The brush; none erases.
    virtual std::optional<std::string> DrawString() const;
    virtual void Draw(Square square);

    Square startDrag;
    // Kept from one stroke to the next.
    Square lastDragPos;

protected:
    // The rectangle from startDrag to the square, or only its outline.
    void DrawRectangle(Square square, bool outlineOnly);
};

// The rectangle's outline.
class MapWallTool : public MapBoxTool {
public:
    void Draw(Square square) override;
};

// Erases the rectangle.
class MapEraseTool : public MapBoxTool {
public:
    std::optional<std::string> DrawString() const override { return std::nullopt; }
};

class MapBucketTool : public MapEditTool {
public:
    void Click(Square square) override;
};

// Takes the tapped tile's model and materials as the brush, from the palette.
class MapDropperTool : public MapEditTool {
public:
    void Click(Square square) override;
};

} // namespace talemoot
