#pragma once

#include "ui/Label.h"

namespace talemoot::ui {

// A text input field: a line of text like a label's, which the user edits.
class TextField : public Label {};

} // namespace talemoot::ui
