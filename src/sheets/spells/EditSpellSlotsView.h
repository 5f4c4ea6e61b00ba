#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"

#include <string>
#include <vector>

namespace talemoot {

class PlayerCharacter;

namespace ui {
class Label;
class TextField;
} // namespace ui

// The GM's editor of a character's available spell slots, one row per spell level the
// character has slots of ("Panel/Body/Viewport/Content/Rows/Row#/Available"), with "Save",
// "Restore All" and "Cancel". It keeps the character's id and looks it up at each answer.
class EditSpellSlotsView : public ScreenView, public engine::Singleton<EditSpellSlotsView> {
public:
    EditSpellSlotsView();

    // Reports "no EditSpellSlotsView found." without one.
    static void Show(const PlayerCharacter& character);
    void DoShow(const PlayerCharacter& character);
    // Refuses an entry out of range with a dialog and keeps the window open.
    void Save();
    void RestoreAll();
    void Hide();

    std::string characterId;
    ui::Label* nameText = nullptr;
    ui::Widget* rows = nullptr;
    std::vector<ui::TextField*> availibleSlotsField;

protected:
    void BuildView(ui::Widget& root) override;

private:
    // Sends the spent counts; hides the window only once the record is taken.
    void Send(const std::string& used);
};

} // namespace talemoot
