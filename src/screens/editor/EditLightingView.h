#pragma once

#include "board/LightingSettings.h"
#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/common/VisionHold.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace talemoot {

class LabeledToggle;

namespace ui {
class Label;
class Slider;
} // namespace ui

// The GM's lighting of the shown map: its level, whether it is overcast, and the hour of day (bright)
// or of night (dim). While it is open the board alone is on screen, lit as chosen; Save sends the
// lighting, Cancel puts the map's own back.
// Paths under its root "EditLightingView": "Panel/" then "Levels/" with "Bright", "Dim",
// "Darkness" (each "Toggle", "Label/Text"); "BrightDetails/" and "DimDetails/" with "Overcast",
// "Hour" (the label) and "Slider"; "Buttons/" with "Save", "Cancel".
class EditLightingView : public ScreenView, public engine::Singleton<EditLightingView> {
public:
    // The day slider runs over the hours of a day; the night slider from 7 in the evening to 6 in
    // the morning, its hours after midnight counted on from 24.
    static constexpr int32_t firstDayHour = 0;
    static constexpr int32_t lastDayHour = 23;
    static constexpr int32_t firstNightHour = 7;
    static constexpr int32_t lastNightHour = 30;

    EditLightingView();
    ~EditLightingView() override;

    // The view, or none, reported, when the scene has none.
    static EditLightingView* Instance();
    static void Show();
    // Opens on the shown map's lighting.
    void InternalShow();

    // The board shows the controls' lighting, and each level shows its own details.
    void OnChange();
    LightingSettings GetLightingSettings() const;
    static std::string HourString(int32_t hour);

    // Closes only when the log took the lighting; a refused send keeps the dialog and the choice.
    void Save();
    void Cancel();

    std::unique_ptr<LabeledToggle> brightToggle;
    std::unique_ptr<LabeledToggle> dimToggle;
    std::unique_ptr<LabeledToggle> darknessToggle;
    std::unique_ptr<LabeledToggle> brightOvercastToggle;
    std::unique_ptr<LabeledToggle> dimOvercastToggle;
    ui::Slider* hourOfDaySlider = nullptr;
    ui::Slider* hourOfNightSlider = nullptr;
    ui::Label* hourOfDayLabel = nullptr;
    ui::Label* hourOfNightLabel = nullptr;
    ui::Widget* brightDetails = nullptr;
    ui::Widget* dimDetails = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;
    void ActiveChanged() override;

private:
    // Once, when it first starts or is first shown, whichever comes first: a dialog opened and
    // closed by a lost connection within one frame hides as well.
    void Register();
    // The controls take the lighting without raising their change events.
    void TakeLighting(const LightingSettings& lighting);
    void Left();

    // While open, the GM's vision toggle is forced off under the dialog's own force on: the two
    // are given back however it closes.
    VisionHold forcedOff;
    VisionHold forcedOn;
    bool registered = false;
    CallbackList<>::Token disconnectToken = 0;
};

} // namespace talemoot
