#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"

namespace talemoot {

class Ability;

namespace ui {
class Label;
}

// The pop-up that tells about one ability: its name, its kind and its long description.
// Paths under its root "SpecialInfoView": "Panel/Body/Viewport/Content/Name", ".../Kind",
// ".../Description", "Panel/Buttons/Close".
class SpecialInfoView : public ScreenView, public engine::Singleton<SpecialInfoView> {
public:
    SpecialInfoView();

    // Reports "no SpecialInfoView found" without one.
    static void Show(const Ability& ability);
    void Hide();

protected:
    void BuildView(ui::Widget& root) override;

private:
    ui::Label* nameText = nullptr;
    ui::Label* kindText = nullptr;
    ui::Label* descriptionText = nullptr;
};

} // namespace talemoot
