/*
 * Builds a row of a toggle box and a text whose whole area can be tapped. The helpers make the
 * widgets, and the constructor ties a click on the text's area to ToggleToggle, so both ways of
 * tapping change the same toggle.
 */
#include "screens/common/LabeledToggle.h"

#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Toggle.h"

namespace talemoot {

namespace {

ui::Widget& AddRow(ui::Widget& parent, std::string_view name) {
    auto& row = parent.AddChild(name);
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 6;
    layout.childAlignment = ui::Alignment::middleLeft;
    return row;
}

ui::Toggle& AddBox(ui::Widget& row) {
    auto& box = row.AddChild<ui::Toggle>("Toggle");
    box.sizeHints.preferredWidth = 24;
    box.sizeHints.preferredHeight = 24;
    return box;
}

ui::Label& AddLabel(ui::Widget& row, std::string_view text) {
    // A clear block that takes the tap, the text in it.
    auto& area = row.AddChild<ui::Image>("Label");
    // Fully transparent: the image is there to receive the click, not to be seen.
    area.color = engine::Color{0, 0, 0, 0};
    area.clickable = true;
    area.SetLayoutGroup<ui::HorizontalLayoutGroup>().childForceExpandHeight = true;
    auto& label = area.AddChild<ui::Label>("Text");
    label.SetText(text);
    label.alignment = ui::Alignment::middleLeft;
    label.wrap = false;
    return label;
}

} // namespace

LabeledToggle::LabeledToggle(ui::Widget& parent, std::string_view name, std::string_view text)
    : row(AddRow(parent, name))
    , toggle(AddBox(row))
    , label(AddLabel(row, text)) {
    // The cast relies on AddLabel putting the text directly into an Image.
    auto* area = static_cast<ui::Image*>(label.Parent());
    area->sizeHints.preferredHeight = 24;
    // The handler holds this, so the object must stay at its address for as long as the area can
    // be clicked.
    area->onClick.Add([this] { ToggleToggle(); });
}

void LabeledToggle::ToggleToggle() {
    toggle.Flip();
}

} // namespace talemoot
