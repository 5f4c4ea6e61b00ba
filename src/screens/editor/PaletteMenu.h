#pragma once

#include "engine/Color.h"
#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {

class PaletteMenu;
namespace ui {
class Button;
class Image;
class Label;
class Widget;
} // namespace ui

// One sub-category row of the palette's category menu.
class PaletteMenuSubItem {
public:
    PaletteMenuSubItem(ui::Widget& parent, std::string_view rowName);

    // Keeps the full path and shows what follows its first "/".
    void Initialize(std::string_view path);
    void Select();

    std::string category;
    ui::Button& background;
    ui::Label& categoryText;
    engine::Color selectedColor{0.85f, 0.89f, 0.95f, 1};
    engine::Color unselectedColor{0.95f, 0.96f, 0.98f, 1};
};

// One top category of the menu, with its sub-categories under it.
class PaletteMenuItem {
public:
    PaletteMenuItem(ui::Widget& parent, std::string_view rowName);

    void Initialize(std::string_view name, const std::vector<std::string>& subCategories);
    void Select();
    void ArrowClick();
    void Expand();
    void Contract();

    std::string category;
    bool expanded = false;
    ui::Widget& root;
    ui::Button& background;
    ui::Label& categoryText;
    ui::Button& expandButton;
    ui::Widget& subCategoriesTransform;
    std::vector<std::unique_ptr<PaletteMenuSubItem>> subItems;
    engine::Color selectedColor{0.85f, 0.89f, 0.95f, 1};
    engine::Color unselectedColor{0.95f, 0.96f, 0.98f, 1};
    engine::Color expandedColor{0.23f, 0.43f, 0.65f, 1};
    engine::Color unexpandedColor{0.45f, 0.5f, 0.56f, 1};
};

// The palette's category menu over the play screen, with the way into character creation.
class PaletteMenu : public ScreenView, public engine::Singleton<PaletteMenu> {
public:
    PaletteMenu();

    // The menu made, else the first in the scene, hidden ones included.
    static PaletteMenu* Instance();

    void Show();
    void Hide();
    void CharacterBuilder();

    // Each top category with its full sub-category paths, "" (all) first; gathered once.
    std::optional<std::vector<std::pair<std::string, std::vector<std::string>>>> categories;
    ui::Widget* categoriesTransform = nullptr;
    std::vector<std::unique_ptr<PaletteMenuItem>> items;

protected:
    void BuildView(ui::Widget& root) override;

private:
    void GatherCategories();
};

} // namespace talemoot
