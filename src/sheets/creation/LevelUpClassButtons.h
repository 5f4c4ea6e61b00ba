#pragma once

#include "rules/ClassLevel.h"

#include <string_view>

namespace talemoot {

class LevelUpView;
struct CharacterClass;

namespace ui {
class Button;
class Widget;
} // namespace ui

// A button of a class the character has: "Fighter Level 3".
class LevelUpExistingClassView {
public:
    LevelUpExistingClassView(ui::Widget& parent, std::string_view name, LevelUpView& dialog);

    void Initialize(ClassLevel level);
    void Choose();

    ui::Button& classText;
    ClassLevel classLevel;

private:
    LevelUpView& view;
};

// A button of a class the character may take up at its first level.
class LevelUpNewClassView {
public:
    LevelUpNewClassView(ui::Widget& parent, std::string_view name, LevelUpView& dialog);

    void Initialize(const CharacterClass& ofClass);
    void Choose();

    ui::Button& text;
    const CharacterClass* characterClass = nullptr;

private:
    LevelUpView& view;
};

} // namespace talemoot
