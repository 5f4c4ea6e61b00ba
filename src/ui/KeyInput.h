#pragma once

#include <array>
#include <cstddef>

namespace talemoot::ui {

enum class Key { returnKey, tab, shift, escape };

// The keys that went down this frame and that no widget took (Canvas::PressKey), and the keys held.
// The app fills it before the frame's work and clears what went down after.
class KeyInput {
public:
    void Press(Key key) { down[Index(key)] = true; }
    bool GetKeyDown(Key key) const { return down[Index(key)]; }
    void Clear() { down.fill(false); }
    // Whether a key is held now (Shift, say); the app keeps it and Clear leaves it.
    void SetHeld(Key key, bool held) { heldNow[Index(key)] = held; }
    bool GetKey(Key key) const { return heldNow[Index(key)]; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::array<bool, 4> down{};
    std::array<bool, 4> heldNow{};
};

} // namespace talemoot::ui
