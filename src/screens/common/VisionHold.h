#pragma once

namespace talemoot {

// A screen's one hold on the GM's full-vision toggle: taken once when it comes on screen and given
// back exactly once when it leaves, however often either is told.
class VisionHold {
public:
    VisionHold() = default;
    VisionHold(const VisionHold&) = delete;
    VisionHold& operator=(const VisionHold&) = delete;
    ~VisionHold() { Release(); }

    void Take();
    void Release();
    bool Held() const { return held; }

private:
    bool held = false;
};

} // namespace talemoot
