#pragma once

#include "engine/Singleton.h"
#include "screens/common/DisconnectHook.h"
#include "screens/common/ScreenView.h"

#include <string>
#include <string_view>

namespace talemoot {

class Spell;

namespace ui {
class Label;
} // namespace ui

// "1st evocation", or "Cantrip evocation".
std::string SpellInfoLine(const Spell& spell);
// Markup: the support line in bold, then the description and the higher-level text after a blank
// line, both shown as written.
std::string SpellDescriptionText(const Spell& spell, std::string_view description);
// The same with the spell's long description.
std::string SpellDescriptionText(const Spell& spell);
// "v, s, m", then the material text after ", " when there is one.
std::string SpellComponentsText(const Spell& spell);

// The pop-up about one catalogue spell: "Name", "Info", "Classes", "Description", "Range",
// "Duration", "CastingTime", "Components", and "Concentration" and "Ritual" shown by its flags.
class SpellInfoView : public ScreenView, public engine::Singleton<SpellInfoView> {
public:
    SpellInfoView();

    // Reports "no SpellInfoViews found" without one.
    static void Show(const Spell& spell);
    void _Show(const Spell& spell);
    void Hide();

protected:
    // Hides itself whenever the game's connection closes.
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    ui::Label* nameText = nullptr;
    ui::Label* infoText = nullptr;
    ui::Label* classesText = nullptr;
    ui::Label* descriptionText = nullptr;
    ui::Label* rangeText = nullptr;
    ui::Label* durationText = nullptr;
    ui::Label* castingTimeText = nullptr;
    ui::Label* componentsText = nullptr;
    ui::Label* concentration = nullptr;
    ui::Label* ritual = nullptr;
    DisconnectHook disconnect;
};

} // namespace talemoot
