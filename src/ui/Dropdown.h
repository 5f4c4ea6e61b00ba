#pragma once

#include "ui/Widget.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::ui {

class Button;

// A choice of one option from a list. The chosen option shows on its "Button"; a tap opens the
// list under it ("List/Option0", "List/Option1", ...), which pushes what follows down while it is
// open, and a tap on an option chooses it and closes the list. Only the user's choice raises
// onValueChanged; SetOptions and SetIndex never do.
class Dropdown : public Widget {
public:
    Dropdown();

    const std::vector<std::string>& Options() const { return options; }
    // Replaces the options; the index is kept when it is still one of them, else it is 0.
    void SetOptions(std::vector<std::string> newOptions);
    int32_t Index() const { return index; }
    // Out of range: ignored.
    void SetIndex(int32_t newIndex);

    bool IsOpen() const;
    // User input: a tap on the shown option opens or closes the list.
    void ToggleList();
    // User input: a tap on an option of the open list.
    void Choose(int32_t option);

    CallbackList<int32_t> onValueChanged;

private:
    void ShowChosen();

    std::vector<std::string> options;
    int32_t index = 0;
    Button* shown;
    Widget* list;
    std::vector<Button*> optionButtons;
};

} // namespace talemoot::ui
