#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace talemoot {

class LabeledToggle;
class Settings;

namespace ui {
class Widget;
}

// The drawing-quality choice: one labelled toggle per profile of the settings, in one group, under
// parent ("<parent>/Quality<index>"). Switching a toggle on uses its profile; switching one off does
// nothing.
class GraphicsQualityChoice {
public:
    GraphicsQualityChoice(ui::Widget& parent, Settings& settings);
    ~GraphicsQualityChoice();

    // Sets each toggle on exactly when its profile is the one in use, raising no change.
    void Show();

    const std::vector<std::unique_ptr<LabeledToggle>>& Choices() const { return choices; }

private:
    void Change(std::size_t profile, bool on);

    Settings& settings;
    std::vector<std::unique_ptr<LabeledToggle>> choices;
};

} // namespace talemoot
