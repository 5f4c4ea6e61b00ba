/*
 * Builds the shown names and a list sorted by them; only a copy of the pointers is sorted, so all
 * keeps its own order.
 */
#include "rules/ToolType.h"

#include "util/StringExtensions.h"

#include <algorithm>

namespace talemoot {

std::string ToolType::DisplayName() const {
    return StringExtensions::Capitalize(ProficiencyName());
}

std::vector<const ToolType*> ToolType::Sorted() {
    std::vector<const ToolType*> sorted(all.begin(), all.end());
    std::ranges::stable_sort(sorted, std::less<>{}, [](const ToolType* tool) { return tool->DisplayName(); });
    return sorted;
}

} // namespace talemoot
