#pragma once

#include "ui/TextField.h"

namespace talemoot::ui {

// A text field of several lines: its text wraps at the field's width and Return starts a new line
// in place of finishing the entry.
class TextArea : public TextField {
public:
    TextArea() { wrap = true; }
};

} // namespace talemoot::ui
