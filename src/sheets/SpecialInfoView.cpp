/*
 * Fills one shared pop-up with an ability's texts and opens it. The static Show finds the instance
 * and writes into the labels that BuildView made; the Close button leads to Hide, which only
 * deactivates the view, so the same labels serve the next ability.
 */
#include "sheets/SpecialInfoView.h"

#include "engine/Scene.h"
#include "play/Ability.h"
#include "screens/common/Controls.h"
#include "sync/ErrorLogger.h"
#include "ui/Label.h"
#include "util/StringExtensions.h"

namespace talemoot {

SpecialInfoView::SpecialInfoView()
    : ScreenView("SpecialInfoView") {
    SetActive(false);
}

void SpecialInfoView::Show(const Ability& ability) {
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("no SpecialInfoView found");
        return;
    }
    instance->SetActive(true);
    // The label pointers stay null until BuildView has run, so without a view the call ends before
    // they are used.
    if (instance->View() == nullptr) {
        return;
    }
    // Texts from the catalogue and the stat blocks: shown as written.
    instance->nameText->SetText(StringExtensions::TruncateGeneral(ability.Name()));
    instance->kindText->SetText(ability.TypeString());
    // An ability without a long description gets an empty text, which also clears the one shown
    // before.
    instance->descriptionText->SetText(
        StringExtensions::TruncateGeneral(ability.LongDescription().value_or("")));
}

void SpecialInfoView::Hide() {
    SetActive(false);
}

void SpecialInfoView::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);
    nameText = &content.AddChild<ui::Label>("Name");
    nameText->fontSize = 18;
    kindText = &content.AddChild<ui::Label>("Kind");
    kindText->fontSize = 14;
    descriptionText = &content.AddChild<ui::Label>("Description");
    descriptionText->fontSize = Controls::fontSize;
    Controls::AddButton(buttons, "Close", "Close", [this] { Hide(); });
}

} // namespace talemoot
