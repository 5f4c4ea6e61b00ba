/*
 * Edits a map's lighting with a live preview on the board. Opening copies the visible map's
 * settings into the controls; from then on a change to a control runs OnChange, which reads all
 * settings back, applies them to the LightingManager and fits the panel to the chosen level. Save
 * hands the settings to the MapManager, and Cancel makes the LightingManager reload. While the
 * view is open the play layer is hidden and two vision holds are taken; Left undoes both when the
 * view is deactivated.
 */
#include "screens/editor/EditLightingView.h"

#include "board/LightingManager.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/LabeledToggle.h"
#include "screens/common/UI.h"
#include "sync/ErrorLogger.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"
#include "util/EnumNames.h"
#include "util/NumberText.h"

#include <algorithm>

namespace talemoot {

namespace {

constexpr float panelHeight = 250;

ui::Widget& AddRow(ui::Widget& parent, std::string_view name) {
    auto& row = parent.AddChild(name);
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 12;
    layout.childForceExpandWidth = true;
    return row;
}

ui::Slider& AddHourSlider(ui::Widget& parent, int32_t first, int32_t last) {
    auto& slider = parent.AddChild<ui::Slider>("Slider");
    slider.SetWholeNumbers(true);
    slider.SetRange(static_cast<float>(first), static_cast<float>(last));
    return slider;
}

// A toggle not built yet reads as off; the helpers below pass over missing controls in the same
// way.
bool On(const std::unique_ptr<LabeledToggle>& toggle) {
    return toggle && toggle->toggle.IsOn();
}

void SetOn(const std::unique_ptr<LabeledToggle>& toggle, bool on) {
    if (toggle) {
        toggle->toggle.SetIsOn(on);
    }
}

void SetSlider(ui::Slider* slider, int32_t value) {
    if (slider) {
        slider->SetValue(static_cast<float>(value));
    }
}

int32_t Whole(const ui::Slider* slider) {
    return slider ? static_cast<int32_t>(slider->Value()) : 0;
}

} // namespace

EditLightingView::EditLightingView()
    : ScreenView("EditLightingView") {
    SetActive(false);
}

EditLightingView::~EditLightingView() {
    // The callback captures this, so it must not stay in the list after the view has gone.
    if (PlayManager::instance) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

EditLightingView* EditLightingView::Instance() {
    if (EditLightingView* found = engine::FindCached(instance)) {
        return found;
    }
    ErrorLogger::Log("No EditLightingViews found", true);
    return nullptr;
}

void EditLightingView::Show() {
    if (EditLightingView* view = Instance()) {
        view->InternalShow();
    }
}

void EditLightingView::Start() {
    Register();
}

// Reached from Start and from InternalShow, whichever comes first; the flag keeps the callback
// from being added twice.
void EditLightingView::Register() {
    if (registered) {
        return;
    }
    registered = true;
    if (PlayManager::instance) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { SetActive(false); });
    }
}

void EditLightingView::BuildView(ui::Widget& root) {
    // A panel along the bottom; the rest of the screen is the board, lit as chosen.
    auto& panel = root.AddChild<ui::Image>("Panel");
    panel.color = engine::Color{0.93f, 0.94f, 0.96f, 1};
    panel.blocksInput = true;
    // Both anchors lie on the bottom edge and the top is offset by -panelHeight, so the panel
    // takes the lowest 250 units.
    panel.placement = {{0, 1}, {1, 1}, {0, -panelHeight}, {0, 0}, Controls::dialogWidth};
    auto& column = Controls::Column(panel, 8);
    column.padding = {12, 12, 12, 12};

    auto& levels = AddRow(panel, "Levels");
    const auto group = std::make_shared<ui::ToggleGroup>();
    brightToggle = std::make_unique<LabeledToggle>(levels, "Bright", "Bright");
    dimToggle = std::make_unique<LabeledToggle>(levels, "Dim", "Dim");
    darknessToggle = std::make_unique<LabeledToggle>(levels, "Darkness", "Darkness");
    for (LabeledToggle* level : {brightToggle.get(), dimToggle.get(), darknessToggle.get()}) {
        level->toggle.SetGroup(group);
        // The group turns one off as it turns another on: the one turned on tells.
        level->toggle.onValueChanged.Add([this](bool on) {
            if (on) {
                OnChange();
            }
        });
    }

    // Builds one level's block and fills the members passed by reference. The returned block is
    // kept so that OnChange can show the one that fits the level.
    const auto addDetails = [&](std::string_view detailsName, std::unique_ptr<LabeledToggle>& overcast,
                                ui::Label*& label, ui::Slider*& slider, int32_t first, int32_t last) {
        ui::Widget& details = panel.AddChild(detailsName);
        Controls::Column(details, 6);
        overcast = std::make_unique<LabeledToggle>(details, "Overcast", "Overcast");
        overcast->toggle.onValueChanged.Add([this](bool) { OnChange(); });
        label = &Controls::AddText(details, "Hour");
        slider = &AddHourSlider(details, first, last);
        // Added once the range is set, so that setting up the slider cannot run OnChange.
        slider->onValueChanged.Add([this](float) { OnChange(); });
        return &details;
    };
    brightDetails = addDetails("BrightDetails", brightOvercastToggle, hourOfDayLabel, hourOfDaySlider,
                               firstDayHour, lastDayHour);
    dimDetails = addDetails("DimDetails", dimOvercastToggle, hourOfNightLabel, hourOfNightSlider,
                            firstNightHour, lastNightHour);

    auto& buttons = AddRow(panel, "Buttons");
    Controls::AddButton(buttons, "Save", "Save", [this] { Save(); });
    Controls::AddButton(buttons, "Cancel", "Cancel", [this] { Cancel(); });
}

void EditLightingView::InternalShow() {
    Register();
    // Taken before SetActive, whose OnShown takes forcedOn: the off hold lies beneath and the on
    // hold on top, so full vision is on while the view shows.
    forcedOff.Take(false);
    SetActive(true);
    const MapManager* maps = MapManager::instance;
    const Map* map = maps ? maps->VisibleMap() : nullptr;
    // Without a visible map the controls start from default settings.
    TakeLighting(map ? map->lighting : LightingSettings{});
    // Called outright, since controls that already hold the right values need not report a change.
    OnChange();
}

void EditLightingView::OnShown() {
    // The view also comes here when its tree returns after an ancestor was hidden. The hold is
    // still held then and the play layer already hidden.
    if (forcedOn.Held()) {
        return;
    }
    UI::HideUI();
    forcedOn.Take(true);
}

void EditLightingView::ActiveChanged() {
    // The base goes first: on activation it runs OnShown, and on deactivation it hides the tree
    // before Left restores the play layer.
    ScreenView::ActiveChanged();
    if (!ActiveSelf()) {
        Left();
    }
}

void EditLightingView::Left() {
    // A deactivation without a hold, such as the one in the constructor, must not bring up the
    // play layer.
    if (!forcedOn.Held() && !forcedOff.Held()) {
        return;
    }
    // During shutdown the play layer is left alone, but the holds are still given back.
    if (!PlayManager::appShutdown) {
        UI::ShowUI();
    }
    // The last taken is the top of the toggle's stack.
    forcedOn.Release();
    forcedOff.Release();
}

// Sets the level's toggle before its details. The listeners may run OnChange halfway with the old
// hour, which the closing OnChange in InternalShow puts right. For darkness the other controls
// keep their values.
void EditLightingView::TakeLighting(const LightingSettings& lighting) {
    switch (lighting.lightLevel) {
    case LightLevel::darkness:
        SetOn(darknessToggle, true);
        return;
    case LightLevel::dim:
        SetOn(dimToggle, true);
        SetOn(dimOvercastToggle, lighting.overcast);
        // The small hours sit after midnight on the night slider; an hour off it opens at its
        // nearest end.
        SetSlider(hourOfNightSlider, lighting.hourOfDay >= 0 && lighting.hourOfDay < firstNightHour
                                         ? lighting.hourOfDay + 24
                                         : lighting.hourOfDay);
        return;
    case LightLevel::bright:
        SetOn(brightToggle, true);
        SetOn(brightOvercastToggle, lighting.overcast);
        SetSlider(hourOfDaySlider, lighting.hourOfDay);
        return;
    }
    ErrorLogger::Log("Unhandled light level: " + EnumName(lighting.lightLevel), true);
}

LightingSettings EditLightingView::GetLightingSettings() const {
    if (On(brightToggle)) {
        return {LightLevel::bright, Whole(hourOfDaySlider), On(brightOvercastToggle)};
    }
    if (On(dimToggle)) {
        // Undoes the 24 that TakeLighting adds to the small hours: 26 on the slider is hour 2,
        // while 22 stays 22.
        return {LightLevel::dim, Whole(hourOfNightSlider) % 24, On(dimOvercastToggle)};
    }
    if (On(darknessToggle)) {
        return {LightLevel::darkness};
    }
    // Reached when no level is on, as before the tree is built; the caller gets default settings.
    ErrorLogger::Log("Unhandled light level: no toggles selected", true);
    return {};
}

void EditLightingView::OnChange() {
    const LightingSettings settings = GetLightingSettings();
    if (LightingManager::instance) {
        LightingManager::instance->Set(settings);
    }
    // The lighting is applied even without the blocks. A change that arrives before both are built
    // stops here, ahead of the labels.
    if (!brightDetails || !dimDetails) {
        return;
    }
    switch (settings.lightLevel) {
    case LightLevel::darkness:
        brightDetails->SetActive(false);
        dimDetails->SetActive(false);
        return;
    case LightLevel::dim:
        dimDetails->SetActive(true);
        brightDetails->SetActive(false);
        hourOfNightLabel->SetText("Hour of Night:\n" + HourString(settings.hourOfDay));
        return;
    case LightLevel::bright:
        brightDetails->SetActive(true);
        dimDetails->SetActive(false);
        hourOfDayLabel->SetText("Hour of Day:\n" + HourString(settings.hourOfDay));
        return;
    }
    ErrorLogger::Log("Unhandled light level: " + EnumName(settings.lightLevel), true);
}

// Expects an hour from 0 to 23, which the % 24 in GetLightingSettings provides for the night
// slider. 9 gives "9 am" and 15 gives "3 pm"; midnight and noon need their names, as the formula
// would make them "0 am" and "0 pm".
std::string EditLightingView::HourString(int32_t hour) {
    switch (hour) {
    case 0:
        return "Midnight";
    case 6:
        return "Dawn";
    case 12:
        return "Noon";
    case 18:
        return "Dusk";
    default:
        return hour > 11 ? NumberText::Format(hour - 12) + " pm" : NumberText::Format(hour) + " am";
    }
}

void EditLightingView::Save() {
    // A save that fails leaves the view open with the choices intact.
    if (!MapManager::instance || !MapManager::instance->SaveLighting(GetLightingSettings())) {
        return;
    }
    // Cancel also does the closing after a successful save, reload included.
    Cancel();
}

void EditLightingView::Cancel() {
    if (LightingManager::instance) {
        LightingManager::instance->Reload();
    }
    // Leads through ActiveChanged to Left, which shows the play layer and releases the holds.
    SetActive(false);
}

} // namespace talemoot
