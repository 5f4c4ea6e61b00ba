#pragma once

#include "screens/common/LabeledToggle.h"

#include <string>

namespace talemoot {

class PlayerCharacter;

// One character the award may go to, with its toggle ("<name>/Toggle", "<name>/Label/Text"). It
// keeps the character's id, so a character deleted meanwhile is found missing, not read.
class AwardXPPlayerRow {
public:
    AwardXPPlayerRow(ui::Widget& parent, std::string_view name);

    // Shows the name as plain text and chooses the row.
    void Initialize(const PlayerCharacter& pc);
    // The character now registered under the row's id; null once it is gone.
    PlayerCharacter* Character() const;

    LabeledToggle toggle;
    std::string playerCharacterId;
};

} // namespace talemoot
