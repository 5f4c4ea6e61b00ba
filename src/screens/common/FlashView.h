#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// A short notice shown over the screen.
class FlashView : public engine::SceneObject, public engine::Singleton<FlashView> {
public:
    FlashView();

    // Reports "FlashView not found" when there is no notice view.
    static void Flash(std::string_view message);

    // Every notice shown, oldest first; the last is the one on screen.
    const std::vector<std::string>& Messages() const { return messages; }

private:
    std::vector<std::string> messages;
};

} // namespace talemoot
