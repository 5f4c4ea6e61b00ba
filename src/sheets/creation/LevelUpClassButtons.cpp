/*
 * Wraps two kinds of button that both end in LevelUpView::ChooseClass: one passes the class level
 * it was filled with, the other a newly made one. The click handlers hold a pointer to their
 * wrapper, so a wrapper must stay at its address for as long as its button can be clicked.
 */
#include "sheets/creation/LevelUpClassButtons.h"

#include "rules/CharacterClass.h"
#include "screens/common/Controls.h"
#include "sheets/creation/LevelUpView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "util/NumberText.h"

#include <utility>

namespace talemoot {

LevelUpExistingClassView::LevelUpExistingClassView(ui::Widget& parent, std::string_view name,
                                                   LevelUpView& dialog)
    : classText{Controls::AddButton(parent, name)}
    , view{dialog} {
    classText.onClick.Add([this] { Choose(); });
}

void LevelUpExistingClassView::Initialize(ClassLevel level) {
    classLevel = std::move(level);
    const std::string className = classLevel.characterClass != nullptr ? classLevel.characterClass->name : "";
    classText.GetLabel().SetText(className + " Level " + NumberText::Format(classLevel.Level()));
}

void LevelUpExistingClassView::Choose() {
    view.ChooseClass(classLevel);
}

LevelUpNewClassView::LevelUpNewClassView(ui::Widget& parent, std::string_view name, LevelUpView& dialog)
    : text{Controls::AddButton(parent, name)}
    , view{dialog} {
    text.onClick.Add([this] { Choose(); });
}

void LevelUpNewClassView::Initialize(const CharacterClass& ofClass) {
    characterClass = &ofClass;
    text.GetLabel().SetText(ofClass.name);
}

void LevelUpNewClassView::Choose() {
    if (characterClass != nullptr) {
        // ChooseClass recognises a new class by a level below 1, so a fresh ClassLevel is passed.
        // Before Initialize a click does nothing.
        view.ChooseClass(ClassLevel(*characterClass));
    }
}

} // namespace talemoot
