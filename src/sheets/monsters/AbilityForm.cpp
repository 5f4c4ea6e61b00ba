/*
 * Builds the lines, captions, inputs and drop-downs of the ability forms and takes rows out of
 * lists again. The add functions return references to widgets that sit under their parent, so a
 * caller may adjust them but must not count on them once they are removed.
 */
#include "sheets/monsters/AbilityForm.h"

#include "engine/Scene.h"
#include "screens/common/Controls.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/TextField.h"

#include <memory>
#include <utility>

namespace talemoot::AbilityForm {

ui::Widget& AddLine(ui::Widget& parent, std::string_view name) {
    ui::Widget& line = parent.AddChild(name);
    auto& row = line.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 6;
    // An open drop-down in the line makes it taller; captions stay beside its top.
    row.childAlignment = ui::Alignment::upperLeft;
    line.sizeHints.minHeight = Controls::height;
    return line;
}

ui::Label& AddCaption(ui::Widget& line, std::string_view name, std::string_view text) {
    ui::Label& caption = Controls::AddText(line, name);
    caption.SetText(text);
    caption.wrap = false;
    caption.alignment = ui::Alignment::middleLeft;
    caption.sizeHints.minHeight = Controls::height;
    return caption;
}

ui::TextField& AddInput(ui::Widget& line, std::string_view name, std::string_view caption) {
    // An empty caption adds no label at all, so the input is then the line's next child.
    if (!caption.empty()) {
        AddCaption(line, std::string(name) + "Label", caption);
    }
    auto& input = line.AddChild<ui::TextField>(name);
    input.fontSize = Controls::fontSize;
    input.sizeHints.minHeight = Controls::height;
    input.sizeHints.minWidth = 48;
    input.alignment = ui::Alignment::middleLeft;
    return input;
}

ui::Dropdown& AddDropdown(ui::Widget& line, std::string_view name, std::string_view caption,
                          std::vector<std::string> options) {
    if (!caption.empty()) {
        AddCaption(line, std::string(name) + "Label", caption);
    }
    auto& dropdown = line.AddChild<ui::Dropdown>(name);
    dropdown.SetOptions(std::move(options));
    return dropdown;
}

void RemoveRow(ui::Widget& row) {
    ui::Widget* parent = row.Parent();
    if (parent == nullptr) {
        return;
    }
    std::shared_ptr<ui::Widget> held = parent->TakeChild(row);
    if (engine::Scene::current != nullptr) {
        // The callback has nothing to do; its capture is what keeps the row alive until the
        // callback is dropped. Without a current scene this function's hold on the row ends when
        // it returns.
        engine::Scene::current->AtEndOfFrame([held] {});
    }
}

void ClearRows(ui::Widget& list) {
    // Children is read afresh on each pass because removing changes it, and an empty list is left
    // as it is.
    while (!list.Children().empty()) {
        list.RemoveChild(*list.Children().back());
    }
}

} // namespace talemoot::AbilityForm
