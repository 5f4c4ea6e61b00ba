#pragma once

#include <array>
#include <cstddef>

namespace talemoot::ui {

enum class Key { returnKey, tab, shift, escape };

// The keys that went down this frame and that no widget took (Canvas::PressKey). The app fills it
// before the frame's work and clears it after.
class KeyInput {
public:
    void Press(Key key) { down[Index(key)] = true; }
    bool GetKeyDown(Key key) const { return down[Index(key)]; }
    void Clear() { down.fill(false); }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::array<bool, 4> down{};
};

} // namespace talemoot::ui
