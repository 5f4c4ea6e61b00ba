#pragma once

#include "rules/SlainMonster.h"
#include "screens/common/ScreenView.h"
#include "sheets/award/AwardXPMonsterRow.h"
#include "sheets/award/AwardXPPlayerRow.h"
#include "sync/ChangeData.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace talemoot {

class PlayerCharacter;

namespace ui {
class Button;
class Label;
class TextField;
} // namespace ui

// The GM's award of experience: the pool of the monsters slain since the last award and an extra
// amount, shared evenly among the chosen player characters. The rows are what was on the board at
// Show; monsters slain while it is open stay on the game's list for the next award.
class AwardXPView : public ScreenView {
public:
    AwardXPView();
    ~AwardXPView() override;

    void Show();
    void Refresh();
    void AllChanged();
    // Asks first; DoClearMonsters runs on the answer.
    void ClearMonsters();
    void DoClearMonsters();
    void Award();

    // The monsters shown and the extra field; an extra beyond 32 bits counts 0.
    int64_t GetTotal() const;
    // The chosen rows' characters that still exist, in row order.
    std::vector<PlayerCharacter*> SelectedPlayers() const;
    std::vector<AwardXPPlayerRow*> PlayerRows() const;
    // Empties the game's list of the monsters shown, keeping any that joined it since.
    ChangeData ClearMonstersChange() const;
    // The pool shared by count characters, rounded up; 0 for none.
    static int64_t Share(int64_t pool, int64_t count);

    ui::Toggle& AllToggle() const { return allToggle->toggle; }
    ui::TextField& AdditionalXPField() const { return *additionalXPField; }
    ui::Button& ClearButton() const { return *clearButton; }
    ui::Label& TotalText() const { return *totalText; }
    ui::Label& PlayerTotalText() const { return *playerTotalText; }
    const std::vector<std::unique_ptr<AwardXPMonsterRow>>& MonsterRows() const { return monsterRows; }

protected:
    void BuildView(ui::Widget& root) override;

private:
    void ShowMonsters(const std::vector<SlainMonster>& slain);
    void Hide();

    ui::Widget* playersList = nullptr;
    ui::Widget* monstersList = nullptr;
    ui::Button* clearButton = nullptr;
    std::unique_ptr<LabeledToggle> allToggle;
    ui::Label* totalText = nullptr;
    ui::Label* playerTotalText = nullptr;
    ui::TextField* additionalXPField = nullptr;
    std::vector<std::unique_ptr<AwardXPPlayerRow>> playerRows;
    std::vector<std::unique_ptr<AwardXPMonsterRow>> monsterRows;
    // The game's list as it was at Show: what the clearing record takes away.
    std::vector<SlainMonster> shownSlain;
    bool registered = false;
    CallbackList<>::Token disconnectToken = 0;
};

} // namespace talemoot
