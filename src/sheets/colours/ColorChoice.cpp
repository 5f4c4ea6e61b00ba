/*
 * Draws one colour swatch and keeps a single one outlined among all that exist. Each object enters
 * itself in the shared list all when built and leaves it when destroyed; Select walks that list to
 * reset the others, then passes its mesh and position to the ColorChooser. The list and the click
 * callbacks hold this object's address, so it must stay where it was built.
 */
#include "sheets/colours/ColorChoice.h"

#include "sheets/colours/ColorChooser.h"
#include "ui/Image.h"
#include "ui/Widget.h"

#include <algorithm>

namespace talemoot {

ColorChoice::ColorChoice(ui::Widget& parent) {
    auto& outlineImage = parent.AddChild<ui::Image>("Choice");
    outlineImage.sizeHints.minWidth = outlineImage.sizeHints.preferredWidth = 44;
    outlineImage.sizeHints.minHeight = outlineImage.sizeHints.preferredHeight = 44;
    outlineImage.clickable = true;
    outlineImage.onClick.Add([this] { Select(); });
    auto& previewImage = outlineImage.AddChild<ui::Image>("Preview");
    // Inset by 4 on each side, so a 44 by 44 choice shows a 36 by 36 preview and the rest is the
    // outline.
    previewImage.placement = {{0, 0}, {1, 1}, {4, 4}, {-4, -4}};
    previewImage.clickable = true;
    previewImage.onClick.Add([this] { Select(); });
    root = &outlineImage;
    outline = &outlineImage;
    preview = &previewImage;
    outline->color = unselectedColor;
    all.push_back(this);
}

ColorChoice::~ColorChoice() {
    std::erase(all, this);
}

void ColorChoice::Initialize(int32_t mesh, int32_t position, const engine::Material& material) {
    meshIndex = mesh;
    index = position;
    // A material without a base colour leaves the preview's colour as it was; the texture is
    // replaced either way.
    if (material.baseColor) {
        SetColor(*material.baseColor);
    }
    SetMaterial(material);
}

void ColorChoice::SetColor(engine::Color color) {
    preview->color = color;
}

void ColorChoice::SetMaterial(const engine::Material& material) {
    preview->texture = material.mainTexture;
}

void ColorChoice::Select() {
    outline->color = engine::Color::White();
    for (ColorChoice* other : all) {
        if (other != this) {
            other->Unselect();
        }
    }
    // Without a chooser only the outlines change.
    if (ColorChooser* chooser = ColorChooser::Instance()) {
        chooser->ColorChoiceClicked(meshIndex, index);
    }
}

void ColorChoice::Unselect() {
    outline->color = unselectedColor;
}

} // namespace talemoot
