#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/common/VisionHold.h"
#include "util/CallbackList.h"

#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

class Entity;
namespace engine {
class Camera;
}
namespace ui {
class Button;
class Label;
class TextField;
class Widget;
} // namespace ui

// The GM's add tab: a search field, the category control and the line that names the picked
// model over the entity palette, which the palette camera draws into the view's see-through
// area. Board code reads whether it is open through PaletteEditing, which this keeps in step.
class PaletteView : public ScreenView, public engine::Singleton<PaletteView> {
public:
    PaletteView();
    ~PaletteView() override;

    static bool Editing();
    static void SetEditing(bool open);

    // A copy was tapped or its drag began: its name, its GM name and a monster's challenge
    // rating, and its preview.
    void Select(Entity& entity);
    // A drag began on the palette's empty space.
    void Unselect();
    void SelectCategory(std::string_view category);
    // Opens the category menu, except on a world map.
    void Menu();
    // The search field's text changed.
    void Search();
    void ClearSearch();
    void UpdateMenuButton();

    // The name line's text, also while the view has no widgets.
    const std::string& SelectedName() const { return selectedName; }
    const std::string& SelectedCategory() const { return selectedCategory; }
    bool Searching() const { return searching; }

    ui::TextField* searchField = nullptr;
    ui::Label* sectionText = nullptr;
    ui::Label* selectedNameText = nullptr;
    ui::Label* noSearchMatchText = nullptr;
    ui::Button* menuButton = nullptr;
    ui::Button* clearButton = nullptr;
    // The see-through area the palette camera draws into.
    ui::Widget* rectTransform = nullptr;
    engine::Camera* paletteCamera = nullptr;

protected:
    void Start() override;
    void Update() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;

private:
    void FindCamera();
    void SetShown(bool on);
    void SetSelectedName(std::string_view text);

    std::string selectedName;
    std::string selectedCategory;
    bool searching = false;
    bool shown = false;
    VisionHold vision;
    std::optional<CallbackList<>::Token> switched;
};

} // namespace talemoot
