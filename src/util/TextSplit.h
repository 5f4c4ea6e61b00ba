#pragma once

#include <string_view>
#include <vector>

namespace talemoot {

// Every piece of the text between separators, empty pieces included: "a,,b" gives three
// pieces, "a," two, and the empty text one empty piece. The pieces point into the text.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

} // namespace talemoot
