#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <cstdint>

namespace talemoot {

// The GM's panel for rests and the passing of time, opened outside initiative; it hides after
// sending, or when the game's connection closes.
// Paths under its root "TimeView": "Panel/Body/Viewport/Content/" then "LongRest", "ShortRest",
// "TimePasses"; "Panel/Buttons/Close".
class TimeView : public ScreenView, public engine::Singleton<TimeView> {
public:
    // Rounds in a long and a short rest: 8 hours and 1 hour at 10 rounds a minute.
    static constexpr int32_t longRestRounds = 4800;
    static constexpr int32_t shortRestRounds = 600;

    TimeView();
    ~TimeView() override;

    void LongRest();
    void ShortRest();
    // Asks how much time passes, in rounds, minutes, hours or days.
    void TimePasses();

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    void Rest(bool longRest);
    void PassTime(int32_t buttonIndex, const std::string& text);

    CallbackList<>::Token disconnectToken = 0;
};

} // namespace talemoot
