#pragma once

#include "ui/Widget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

class DetailsView;
class Entity;

namespace ui {
class Label;
} // namespace ui

// The kinds of entity a row applies to.
struct RowKinds {
    bool general = false;
    bool monster = false;
    bool playerCharacter = false;
    bool weapon = false;
    bool armor = false;
    bool stackableItem = false;
    bool variableMesh = false;
};

// One labelled line of the details panel, named by the record key it stands for or by a computed
// line. It shows its value as text; rows with an edit control show the control in GM mode instead,
// check the entry when the edit ends and put the last value back when it is refused.
// Children: "Key" and "Value" labels, then the row's controls.
class DetailRow : public ui::Widget {
public:
    DetailRow();

    virtual std::string Value() const;
    virtual void Set(std::string_view value);
    // The message for a refused input; none when it is valid.
    virtual std::optional<std::string> Validate(std::string_view input) const;
    // The panel now holds unsaved edits.
    virtual void Change();
    virtual void EndEdit();
    // Value as a decimal integer, 0 when it is none.
    int32_t ValueInt() const;
    void Undo();
    // Shown when the viewer may see it and its kind flag matches the entity.
    void SetVisability(const Entity* entity);

    ui::Label* keyText;
    ui::Label* valueText;
    ui::Widget* undoButton = nullptr;
    bool playerVisible = false;
    RowKinds kinds;
    std::string lastValue;

    static constexpr float labelWidth = 150;
    // The value column, controls beside a value included: with the label it fits a phone's width.
    static constexpr float valueWidth = 200;
    static constexpr float gap = 8;

protected:
    // A control of the row's line: that wide, a finger high.
    static void SizeControl(ui::Widget& control, float width = valueWidth);
    // A button beside the value text, the two sharing the value column.
    void SizeButtonBeside(ui::Widget& button);
    // The details panel among the row's ancestors, or none.
    DetailsView* Panel() const;
    Entity* PanelEntity() const;
    static bool GmMode();
    // The control in GM mode, the read-only text outside it.
    void ShowEditor(ui::Widget& control) const;
    // Shows the edit controls for the mode; also rows no value was set in.
    virtual void ShowEditors() {}
};

} // namespace talemoot
