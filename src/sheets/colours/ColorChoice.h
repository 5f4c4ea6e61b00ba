#pragma once

#include "engine/Color.h"
#include "engine/Material.h"

#include <cstdint>
#include <vector>

namespace talemoot {

namespace ui {
class Image;
class Widget;
} // namespace ui

// One editable material of the chooser's model: its outline, and inside it a preview of the
// material's texture tinted with its colour. A tap selects it.
class ColorChoice {
public:
    // Under parent, as "Choice".
    explicit ColorChoice(ui::Widget& parent);
    ~ColorChoice();
    ColorChoice(const ColorChoice&) = delete;
    ColorChoice& operator=(const ColorChoice&) = delete;

    void Initialize(int32_t meshIndex, int32_t index, const engine::Material& material);
    void SetColor(engine::Color color);
    // The preview shows the material's texture, or none when it has none.
    void SetMaterial(const engine::Material& material);
    // Outlined white, every other choice unselected, and the chooser told.
    void Select();
    void Unselect();

    ui::Widget& Root() const { return *root; }

    ui::Image* outline = nullptr;
    ui::Image* preview = nullptr;
    engine::Color unselectedColor{0.35f, 0.35f, 0.35f, 1};
    int32_t meshIndex = 0;
    int32_t index = 0;
    // The choices that exist now, in the order they were made.
    static inline std::vector<ColorChoice*> all;

private:
    ui::Widget* root = nullptr;
};

} // namespace talemoot
