#pragma once

#include <cstdint>
#include <string_view>

namespace talemoot {

namespace ui {
class TextField;
} // namespace ui

// The integer check of one form field of the monster editors; each refusal is flashed with the
// field's name: "<name> Required", "<name> invalid", "<name> invalid (max: <max>)",
// "<name> invalid (min: <min>)" and, with div5, "<name> must be in 5ft increments.".
bool ValidateIntField(const ui::TextField& input, std::string_view name, int32_t min, int32_t max, bool div5);

} // namespace talemoot
