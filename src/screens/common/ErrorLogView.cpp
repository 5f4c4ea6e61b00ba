#include "screens/common/ErrorLogView.h"

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "sync/ErrorLogger.h"
#include "util/StringExtensions.h"

namespace talemoot {

ErrorLogView::ErrorLogView()
    : SceneObject("ErrorLogView") {}

void ErrorLogView::Log(std::string_view error) {
    const std::string time = engine::Clock::LocalText(GetScene().GetClock().UtcNow());
    fullText += time;
    fullText += error;
    fullText += '\n';
    entries.emplace_back(error);
    if (hasRowTemplate) {
        rows.push_back(time + ": " + StringExtensions::TruncateGeneral(error));
    }
}

void ErrorLogView::OnShown() {
    scrolledRow = rows.empty() ? 0 : rows.size() - 1;
    if (ErrorLogger::instance) {
        ErrorLogger::instance->ClearCounts();
    }
}

} // namespace talemoot
