// A drag of the lighting dialog's night slider on the vision benchmark's board (100 x 100, 300
// things, 20 lit lights, 6 viewers in shared mode), the map dim: each step of the drag moves the
// handle one hour, bouncing at the slider's ends, 24 steps to a drag. The time of one step (the
// dialog's change handling: the preview put in force with its refresh, the details and the
// label) is given beside one LightingManager::Set of the same settings with its refresh, timed in
// turn with it in blocks, and their ratio. Both are the app's refresh after a change of lighting
// alone, which moves no one: the viewers' rays stay cached in both.
#include "MedianTime.h"
#include "VisionBoard.h"
#include "screens/editor/EditLightingView.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/Slider.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace talemoot;
using namespace talemoot::bench::vision;

constexpr int stepsPerDrag = 24;
constexpr int blocks = 20;
constexpr int dragsPerBlock = 5;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The night slider's hours, one step at a time from its least value up to its greatest and back.
class Bouncing {
public:
    int32_t Next() {
        if (hour + direction > EditLightingView::lastNightHour ||
            hour + direction < EditLightingView::firstNightHour) {
            direction = -direction;
        }
        hour += direction;
        return hour;
    }

private:
    int32_t hour = EditLightingView::firstNightHour;
    int32_t direction = 1;
};

// Where the user's finger puts the handle for the value.
float PointerAt(const ui::Slider& slider, float value) {
    const ui::Rect& track = slider.GetRect();
    const float inset = track.height / 2;
    const float fraction = (value - slider.MinValue()) / (slider.MaxValue() - slider.MinValue());
    return track.x + inset + fraction * (track.width - 2 * inset);
}

} // namespace

int main() {
    if (Catalogue().models.empty() || !Catalogue().problems.empty()) {
        std::printf("the catalogue beside the program does not read\n");
        return 1;
    }
    Board board;
    board.maps->visibleMap->lighting = {LightLevel::dim, 20, false};
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(390, 844);
    auto& view = board.scene.Create<EditLightingView>();
    view.AttachView(canvas);
    board.scene.Tick();
    EditLightingView::Show();
    canvas.Update();
    LightingManager& lighting = *board.lighting;
    ui::Slider& slider = *view.hourOfNightSlider;
    if (!view.ActiveSelf() || !view.dimToggle || slider.GetRect().width <= 0) {
        std::printf("the dialog did not open on the dim map\n");
        return 1;
    }

    Bouncing dragged;
    Bouncing set;
    int changes = 0;
    slider.onValueChanged.Add([&](float) { ++changes; });
    std::vector<double> stepTimes;
    std::vector<double> setTimes;
    for (int block = 0; block < blocks; ++block) {
        for (int drag = 0; drag < dragsPerBlock; ++drag) {
            const double start = Now();
            for (int step = 0; step < stepsPerDrag; ++step) {
                slider.SlideTo(PointerAt(slider, static_cast<float>(dragged.Next())));
            }
            stepTimes.push_back((Now() - start) / stepsPerDrag);
        }
        for (int drag = 0; drag < dragsPerBlock; ++drag) {
            const double start = Now();
            for (int step = 0; step < stepsPerDrag; ++step) {
                lighting.Set({LightLevel::dim, set.Next() % 24, false});
            }
            setTimes.push_back((Now() - start) / stepsPerDrag);
        }
    }
    const int expected = blocks * dragsPerBlock * stepsPerDrag;
    if (changes != expected || lighting.CurrentLighting().lightLevel != LightLevel::dim) {
        std::printf("the drag did not move the slider every step: %d of %d\n", changes, expected);
        return 1;
    }
    const double step = bench::Median(stepTimes);
    const double alone = bench::Median(setTimes);
    std::printf("map %dx%d, %zu placed things, %zu lit lights, %zu viewers; %d drags of %d steps, "
                "median per step\n",
                side, side, board.models->All().size(), board.lights.size(), board.viewerSquares.size(),
                blocks * dragsPerBlock, stepsPerDrag);
    std::printf("night slider step (change handling, rays cached):  %9.3f ms\n", step * 1e3);
    std::printf("LightingManager::Set with its refresh (rays cached): %9.3f ms   ratio %5.2f\n", alone * 1e3,
                step / alone);
    view.Cancel();
    return 0;
}
