/*
 * Builds one row of the texture list and links it to the chooser in both directions. A tap passes
 * the material to ColorChooser::MaterialSelected, which in turn refreshes the buttons it owns, and
 * each button asks IsSelected whether to light its outline. Initialize has to run before a tap or
 * refresh can have any effect on the selection.
 */
#include "sheets/colours/MaterialButton.h"

#include "screens/common/Controls.h"
#include "sheets/colours/ColorChooser.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Widget.h"

#include <utility>

namespace talemoot {
namespace {

constexpr engine::Color outlineOn{1, 1, 1, 1};
constexpr engine::Color outlineOff{0, 0, 0, 0};

} // namespace

// The click handlers hold this, so the button must stay at its address and live as long as its
// widgets take taps; the chooser keeps it behind a unique_ptr.
MaterialButton::MaterialButton(ui::Widget& parent) {
    auto& row = parent.AddChild("Texture");
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 12;
    auto& frame = row.AddChild<ui::Image>("Outline");
    frame.sizeHints.minWidth = frame.sizeHints.preferredWidth = 52;
    frame.sizeHints.minHeight = frame.sizeHints.preferredHeight = 52;
    frame.clickable = true;
    frame.onClick.Add([this] { Click(); });
    auto& picture = frame.AddChild<ui::Image>("Preview");
    // Inset by 4 on each side, which leaves 44 of the frame's 52 for the picture and a rim for the
    // outline colour.
    picture.placement = {{0, 0}, {1, 1}, {4, 4}, {-4, -4}};
    // The frame needs its own handler too, because Initialize hides the picture for a material
    // without a texture.
    picture.clickable = true;
    picture.onClick.Add([this] { Click(); });
    nameText = &Controls::AddText(row, "Name");
    nameText->alignment = ui::Alignment::middleLeft;
    outline = &frame;
    preview = &picture;
    outline->color = outlineOff;
}

// The material must not be null. The parameter is moved from first, so the lines below read the
// member.
void MaterialButton::Initialize(engine::MaterialRef texture) {
    material = std::move(texture);
    nameText->SetText(material->name);
    preview->texture = material->mainTexture;
    preview->SetActive(material->mainTexture != nullptr);
}

void MaterialButton::Refresh() {
    const ColorChooser* chooser = ColorChooser::Instance();
    outline->color =
        chooser != nullptr && material && chooser->IsSelected(*material) ? outlineOn : outlineOff;
}

void MaterialButton::Click() {
    if (ColorChooser* chooser = ColorChooser::Instance(); chooser != nullptr && material) {
        chooser->MaterialSelected(material);
    }
    outline->color = outlineOn;
}

} // namespace talemoot
