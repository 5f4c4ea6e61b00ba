/*
 * Shows the palette's categories as a two-level menu. GatherCategories splits the category paths
 * of the entity palette's copies into tops and full sub-paths, and Show turns each top into a
 * PaletteMenuItem holding its PaletteMenuSubItems. Clicking a row passes its category to
 * PaletteView, and the rows read the chosen category back from there when they are initialised to
 * pick their colours. The gathered categories are kept between openings, while the rows are made
 * anew.
 */
#include "screens/editor/PaletteMenu.h"

#include "engine/Scene.h"
#include "rules/GenericEntity.h"
#include "screens/common/Controls.h"
#include "screens/editor/EntityPaletteArea.h"
#include "screens/editor/PaletteView.h"
#include "sheets/creation/NewCharacterView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"

#include <algorithm>

namespace talemoot {

namespace {

const std::string& ChosenCategory() {
    // Static, so the returned reference stays valid after the call when there is no PaletteView.
    static const std::string all;
    return PaletteView::instance ? PaletteView::instance->SelectedCategory() : all;
}

// What follows the first "/", or the whole text without one.
std::string AfterFirstSlash(std::string_view path) {
    const std::size_t slash = path.find('/');
    // "a/b/c" gives "b/c": only the first slash splits, and later ones stay in the text.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

ui::Button& Row(ui::Widget& parent, std::string_view rowName) {
    auto& button = parent.AddChild<ui::Button>(rowName);
    button.sizeHints.preferredHeight = Controls::height;
    button.GetLabel().fontSize = Controls::fontSize;
    button.GetLabel().alignment = ui::Alignment::middleLeft;
    return button;
}

} // namespace

PaletteMenuSubItem::PaletteMenuSubItem(ui::Widget& parent, std::string_view rowName)
    : background(Row(parent, rowName))
    , categoryText(background.GetLabel()) {
    // Sub-items start at 32 and top rows at 8, so they stand 24 further in.
    categoryText.placement.offsetMin.x = 32;
    background.onClick.Add([this] { Select(); });
}

void PaletteMenuSubItem::Initialize(std::string_view path) {
    // The whole path is kept for comparing and selecting; the label shows only the part after the
    // top.
    category = path;
    categoryText.SetText(AfterFirstSlash(path));
    background.background = category == ChosenCategory() ? selectedColor : unselectedColor;
}

void PaletteMenuSubItem::Select() {
    if (PaletteView::instance) {
        PaletteView::instance->SelectCategory(category);
    }
}

PaletteMenuItem::PaletteMenuItem(ui::Widget& parent, std::string_view rowName)
    : root(parent.AddChild(rowName))
    , background(Row(root, "Row"))
    , categoryText(background.GetLabel())
    , expandButton(background.AddChild<ui::Button>("Expand"))
    , subCategoriesTransform(root.AddChild("SubCategories")) {
    Controls::Column(root);
    Controls::Column(subCategoriesTransform);
    categoryText.placement.offsetMin.x = 8;
    expandButton.placement = {{1, 0}, {1, 1}, {-Controls::height, 0}, {0, 0}};
    background.onClick.Add([this] { Select(); });
    // The arrow has its own handler, so a category can be opened or closed without being chosen.
    expandButton.onClick.Add([this] { ArrowClick(); });
}

void PaletteMenuItem::Initialize(std::string_view name, const std::vector<std::string>& subCategories) {
    category = name;
    categoryText.SetText(category.empty() ? std::string("All") : category);
    const std::string& chosen = ChosenCategory();
    if (category == chosen) {
        background.background = selectedColor;
        Expand();
    } else {
        background.background = unselectedColor;
        // The chosen sub-category's own top stays open.
        if (chosen.find(category) != std::string::npos) {
            Expand();
        } else {
            Contract();
        }
    }
    // The sub-items refer to widgets under subCategoriesTransform, so they are dropped before
    // those widgets are removed. Emptying the list also restarts the names: three paths become
    // Sub0, Sub1 and Sub2.
    subItems.clear();
    while (!subCategoriesTransform.Children().empty()) {
        subCategoriesTransform.RemoveChild(*subCategoriesTransform.Children().back());
    }
    // A category without sub-categories has nothing to open, so it shows no arrow.
    expandButton.SetActive(!subCategories.empty());
    for (const std::string& path : subCategories) {
        auto& item = subItems.emplace_back(std::make_unique<PaletteMenuSubItem>(
            subCategoriesTransform, "Sub" + std::to_string(subItems.size())));
        item->Initialize(path);
    }
}

void PaletteMenuItem::Select() {
    if (PaletteView::instance) {
        PaletteView::instance->SelectCategory(category);
    }
}

void PaletteMenuItem::ArrowClick() {
    // The flag is what decides here, so Expand and Contract must keep it in step with the list's
    // visibility.
    if (expanded) {
        Contract();
    } else {
        Expand();
    }
}

void PaletteMenuItem::Expand() {
    expanded = true;
    subCategoriesTransform.SetActive(true);
    expandButton.GetLabel().SetText("\u25BC");
    expandButton.GetLabel().color = expandedColor;
}

void PaletteMenuItem::Contract() {
    expanded = false;
    // The sub-items are only hidden, so opening the category again needs no rebuilding.
    subCategoriesTransform.SetActive(false);
    expandButton.GetLabel().SetText("\u25B6");
    expandButton.GetLabel().color = unexpandedColor;
}

PaletteMenu::PaletteMenu()
    : ScreenView("PaletteMenu") {}

PaletteMenu* PaletteMenu::Instance() {
    return engine::FindCached(instance);
}

void PaletteMenu::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    categoriesTransform = &form.content;
    Controls::AddButton(form.buttons, "CharacterBuilder", "Character Builder",
                        [this] { CharacterBuilder(); });
    Controls::AddButton(form.buttons, "Close", "Close", [this] { Hide(); });
}

void PaletteMenu::GatherCategories() {
    // The list starts with the entry that is labelled "All", so the menu offers it even when there
    // is no palette area. Copies with no category fall under it as well.
    std::vector<std::pair<std::string, std::vector<std::string>>> gathered{{"", {}}};
    if (const EntityPaletteArea* area = EntityPaletteArea::Instance()) {
        for (const GenericEntity* copy : area->models) {
            const std::size_t slash = copy->category.find('/');
            // "Beasts/Wolves" gives the top "Beasts". Without a slash the position is npos, and
            // substr then returns the whole text.
            const std::string top = copy->category.substr(0, slash);
            auto entry =
                std::ranges::find(gathered, top, &std::pair<std::string, std::vector<std::string>>::first);
            if (entry == gathered.end()) {
                // Inserting can move the vector's storage, so the iterator is taken from the
                // insert's result.
                entry = gathered.insert(gathered.end(), {top, {}});
            }
            // Many copies can share a category, so a path is added once. A copy filed directly
            // under a top adds no path.
            if (slash != std::string::npos &&
                std::ranges::find(entry->second, copy->category) == entry->second.end()) {
                entry->second.push_back(copy->category);
            }
        }
    }
    for (auto& [top, paths] : gathered) {
        std::ranges::sort(paths);
    }
    // An empty name sorts before all others, which keeps "All" at the head of the menu.
    std::ranges::stable_sort(gathered, {}, &std::pair<std::string, std::vector<std::string>>::first);
    categories = std::move(gathered);
}

void PaletteMenu::Show() {
    if (!categories) {
        GatherCategories();
    }
    // BuildView sets categoriesTransform, so the rows below can be made only once the view exists.
    if (View() == nullptr) {
        SetActive(true);
        return;
    }
    // The rows are rebuilt on each opening so that their colours and open lists follow the
    // category chosen by then. The items go before the widgets they refer to.
    items.clear();
    while (!categoriesTransform->Children().empty()) {
        categoriesTransform->RemoveChild(*categoriesTransform->Children().back());
    }
    for (const auto& [top, subCategories] : *categories) {
        auto& item = items.emplace_back(std::make_unique<PaletteMenuItem>(
            *categoriesTransform, "Category" + std::to_string(items.size())));
        item->Initialize(top, subCategories);
    }
    SetActive(true);
}

void PaletteMenu::Hide() {
    SetActive(false);
}

void PaletteMenu::CharacterBuilder() {
    // The menu closes first, and it closes even when there is no builder to start.
    Hide();
    if (NewCharacterView* builder = NewCharacterView::Instance()) {
        builder->Begin();
    }
}

} // namespace talemoot
