#include "screens/common/FlashView.h"

#include "sync/ErrorLogger.h"

namespace talemoot {

FlashView::FlashView() : SceneObject("FlashView") {}

void FlashView::Flash(std::string_view message) {
    if (!instance) {
        ErrorLogger::Log("FlashView not found");
        return;
    }
    instance->messages.emplace_back(message);
}

} // namespace talemoot
