#pragma once

namespace talemoot {

// A view's one hold on the GM's full-vision toggle while it shows the board for editing: pushed
// once when it comes on screen, popped exactly once when it leaves, however often either is told.
class VisionHold {
public:
    ~VisionHold();

    void Push();
    void Pop();
    bool Held() const { return held; }

private:
    bool held = false;
};

} // namespace talemoot
