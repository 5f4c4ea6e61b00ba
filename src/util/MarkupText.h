#pragma once

#include <string>
#include <string_view>

namespace talemoot {

// Outside text (a name, a typed message) as rich text markup that shows it exactly as written:
// each "<" becomes "<lt>", so a "<b>" in a name stays "<b>" on screen. Only our own <b> and <i>
// are markup; model code that puts a name into a dialog's message or a chat line passes it here.
std::string LiteralMarkup(std::string_view text);

} // namespace talemoot
