/*
 * Tests run from empty, to unreadable, to too large, to too small, to not a multiple of five; the
 * first that fails flashes one message and ends the check.
 */
#include "sheets/monsters/IntFieldCheck.h"

#include "screens/common/FlashView.h"
#include "ui/TextField.h"
#include "util/NumberText.h"

#include <string>

namespace talemoot {

bool ValidateIntField(const ui::TextField& input, std::string_view name, int32_t min, int32_t max,
                      bool div5) {
    const std::string field(name);
    if (input.Text().empty()) {
        FlashView::Flash(field + " Required");
        return false;
    }
    const auto value = NumberText::ParseInt(input.Text());
    if (!value) {
        FlashView::Flash(field + " invalid");
        return false;
    }
    if (*value > max) {
        FlashView::Flash(field + " invalid (max: " + NumberText::Format(max) + ")");
        return false;
    }
    if (*value < min) {
        FlashView::Flash(field + " invalid (min: " + NumberText::Format(min) + ")");
        return false;
    }
    // Zero passes, as does -5 if min allows it; 12 leaves 2 and is refused.
    if (div5 && *value % 5 != 0) {
        FlashView::Flash(field + " must be in 5ft increments.");
        return false;
    }
    return true;
}

} // namespace talemoot
