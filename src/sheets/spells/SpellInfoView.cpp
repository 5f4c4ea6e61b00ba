/*
 * Turns one spell into display texts and shows them in a pop-up. The static Show looks the window
 * up and hands the spell to _Show, which activates the window and refills the labels that
 * BuildView made. None of the window's fields refers to the spell afterwards, so a new call to
 * Show is what brings changed spell data onto the screen.
 */
#include "sheets/spells/SpellInfoView.h"

#include "engine/Scene.h"
#include "screens/common/Controls.h"
#include "spells/Spell.h"
#include "sync/ErrorLogger.h"
#include "ui/Label.h"
#include "ui/RichText.h"
#include "util/EnumNames.h"
#include "util/IntExtensions.h"
#include "util/Units.h"

namespace talemoot {

std::string SpellInfoLine(const Spell& spell) {
    const std::string school = EnumName(spell.school);
    return spell.level == 0 ? "Cantrip " + school : IntExtensions::Ordinal(spell.level) + " " + school;
}

std::string SpellDescriptionText(const Spell& spell, std::string_view description) {
    std::string text =
        spell.Supported() ? "<b>Compatible</b>\n" : "<b>Partially supported, GM assistance required.</b>\n";
    // The label reads markup, so the description goes through LiteralText to keep a "<" in it from
    // being taken for a tag; only the support line above is meant as markup.
    text += ui::LiteralText(description);
    if (!spell.higher_level.empty()) {
        text += "\n\n" + ui::LiteralText(spell.higher_level);
    }
    return text;
}

std::string SpellDescriptionText(const Spell& spell) {
    return SpellDescriptionText(spell, spell.longDescription);
}

std::string SpellComponentsText(const Spell& spell) {
    std::string text;
    for (const Spell::Component component : spell.components) {
        // The separator is left out only while the text is still empty, so two components give one
        // ", " between them and none in front.
        text += (text.empty() ? "" : ", ") + EnumName(component);
    }
    if (!spell.additionalComponents.empty()) {
        text += ", " + spell.additionalComponents;
    }
    return text;
}

SpellInfoView::SpellInfoView()
    : ScreenView("SpellInfoView") {
    SetActive(false);
}

void SpellInfoView::Start() {
    disconnect.Add([this] { Hide(); });
}

void SpellInfoView::Show(const Spell& spell) {
    // The lookup has to come before instance is used below; without a window the call logs and
    // ends instead of dereferencing null.
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("no SpellInfoViews found", true);
        return;
    }
    instance->_Show(spell);
}

void SpellInfoView::_Show(const Spell& spell) {
    SetActive(true);
    // The label pointers stay null until BuildView has run, so without a view the method must stop
    // before the first SetText.
    if (View() == nullptr) {
        return;
    }
    nameText->SetText(spell.name);
    infoText->SetText(SpellInfoLine(spell));
    std::string classes;
    for (const std::string& klass : spell.klassNames) {
        classes += (classes.empty() ? "" : ", ") + klass;
    }
    classesText->SetText(classes);
    descriptionText->SetText(SpellDescriptionText(spell));
    durationText->SetText(spell.duration_s);
    concentration->SetActive(spell.concentration);
    ritual->SetActive(spell.ritual);
    rangeText->SetText(Units::FormatRange(spell.targetingOptions.range));
    castingTimeText->SetText(spell.castingTime_s);
    componentsText->SetText(SpellComponentsText(spell));
}

void SpellInfoView::Hide() {
    SetActive(false);
}

void SpellInfoView::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);
    nameText = &Controls::AddText(content, "Name", 18);
    infoText = &Controls::AddText(content, "Info", 14);
    classesText = &Controls::AddText(content, "Classes");
    rangeText = &Controls::AddText(content, "Range");
    durationText = &Controls::AddText(content, "Duration");
    castingTimeText = &Controls::AddText(content, "CastingTime");
    componentsText = &Controls::AddText(content, "Components");
    concentration = &Controls::AddText(content, "Concentration");
    // This text and the "Ritual" one are fixed here; _Show only switches the two labels on or off.
    concentration->SetText("Concentration");
    ritual = &Controls::AddText(content, "Ritual");
    ritual->SetText("Ritual");
    descriptionText = &Controls::AddText(content, "Description");
    // Without this the <b> tags from SpellDescriptionText would not be read as markup.
    descriptionText->richText = true;
    Controls::AddButton(buttons, "Close", "Close", [this] { Hide(); });
}

} // namespace talemoot
