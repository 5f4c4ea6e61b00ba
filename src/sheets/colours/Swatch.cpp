/*
 * Adds a clickable image to the parent, paints it with the given colour and, on a click, passes
 * that same colour to the current ColorChooser if there is one.
 */
#include "sheets/colours/Swatch.h"

#include "sheets/colours/ColorChooser.h"
#include "ui/Image.h"
#include "ui/Widget.h"

namespace talemoot {

Swatch::Swatch(ui::Widget& parent)
    : image{&parent.AddChild<ui::Image>("Swatch")} {
    image->sizeHints.minHeight = image->sizeHints.preferredHeight = 32;
    image->clickable = true;
    image->onClick.Add([this] { Click(); });
}

void Swatch::Initialize(engine::Color value) {
    color = value;
    image->color = value;
}

void Swatch::Click() const {
    if (ColorChooser* chooser = ColorChooser::Instance()) {
        chooser->ColorSelected(color);
    }
}

} // namespace talemoot
