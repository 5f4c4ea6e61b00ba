/*
 * Fits the dice of a d20 test to its advantage and disadvantage reasons just before its value or
 * text is read, since callers may append reasons after the first roll.
 */
#include "rules/D20Roll.h"

namespace talemoot {

std::shared_ptr<D20Roll> D20Roll::Do(int32_t modifier) {
    std::shared_ptr<D20Roll> made(new D20Roll(modifier));
    made->Reroll();
    return made;
}

void D20Roll::SettleDice() {
    int32_t dice = 1;
    keepLowest = 0;
    keepHighest = 0;
    if (Advantage()) {
        keepHighest = 1;
        dice = 2;
    } else if (Disadvantage()) {
        keepLowest = 1;
        dice = 2;
    }
    // Repeated reads keep their dice. Going from advantage to disadvantage keeps both dice too and
    // changes just which one counts.
    if (dice != numDice) {
        numDice = dice;
        Reroll();
    }
}

int32_t D20Roll::Unmodified() {
    SettleDice();
    return Roll::Unmodified();
}

std::string D20Roll::ToString() {
    // Settled first, so that the text shows the dice its value is read from.
    SettleDice();
    std::string text = Roll::ToString();
    for (const std::string& reason : advantages) {
        text += "\n + " + reason;
    }
    for (const std::string& reason : disadvantages) {
        text += "\n - " + reason;
    }
    return text;
}

} // namespace talemoot
