/*
 * Ties toggles to the settings' quality profiles by position: toggle 1 stands for profile 1. The
 * profile list must therefore keep its order and not shrink while this object lives. Show carries
 * the setting to the toggles, and Change carries a switched-on toggle back to the settings.
 */
#include "screens/lobby/GraphicsQualityChoice.h"

#include "screens/common/LabeledToggle.h"
#include "screens/lobby/Settings.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

#include <string>

namespace talemoot {

GraphicsQualityChoice::GraphicsQualityChoice(ui::Widget& parent, Settings& qualitySettings)
    : settings(qualitySettings) {
    const auto group = std::make_shared<ui::ToggleGroup>();
    const auto& profiles = settings.QualitySettings();
    for (std::size_t index = 0; index < profiles.size(); ++index) {
        // Named by place: a profile's name is shown, not used as a path.
        auto choice =
            std::make_unique<LabeledToggle>(parent, "Quality" + std::to_string(index), profiles[index].name);
        choice->toggle.SetGroup(group);
        // The handler holds this object's address, so the object must not move while its toggles
        // can still change.
        choice->toggle.onValueChanged.Add([this, index](bool on) { Change(index, on); });
        choices.push_back(std::move(choice));
    }
}

// Defined here, where LabeledToggle is complete; the header only declares that type, and
// unique_ptr needs the full one to delete it.
GraphicsQualityChoice::~GraphicsQualityChoice() = default;

void GraphicsQualityChoice::Show() {
    const auto& profiles = settings.QualitySettings();
    for (std::size_t index = 0; index < choices.size(); ++index) {
        choices[index]->toggle.SetIsOn(profiles[index] == settings.Quality());
    }
}

void GraphicsQualityChoice::Change(std::size_t profile, bool on) {
    if (on) {
        settings.SetQuality(settings.QualitySettings()[profile]);
    }
}

} // namespace talemoot
