#pragma once

namespace talemoot {

// A screen's one hold on the GM's full-vision toggle: taken once when it comes on screen and given
// back exactly once when it leaves, however often either is told. The toggle is forced on while
// held, or off for a screen that asks so.
class VisionHold {
public:
    VisionHold() = default;
    VisionHold(const VisionHold&) = delete;
    VisionHold& operator=(const VisionHold&) = delete;
    ~VisionHold() { Release(); }

    void Take(bool on = true);
    void Release();
    bool Held() const { return held; }

private:
    bool held = false;
};

} // namespace talemoot
