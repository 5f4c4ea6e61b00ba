#include "screens/common/DesignateCreaturesView.h"

#include "engine/Scene.h"
#include "sync/ErrorLogger.h"

#include <algorithm>

namespace talemoot {

void DesignateCreaturesView::Show(EntityChoice choice) {
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("No DesignateCreaturesView was found");
        return;
    }
    instance->request = std::move(choice);
}

bool DesignateCreaturesView::Choose(const std::vector<std::string>& chosenIds) {
    if (!request) {
        return false;
    }
    std::vector<std::string> chosen;
    for (const std::string& id : request->eligibleIds) {
        if (std::ranges::find(chosenIds, id) != chosenIds.end() &&
            std::ranges::find(chosen, id) == chosen.end()) {
            chosen.push_back(id);
        }
    }
    const auto count = static_cast<int32_t>(chosen.size());
    if (count < request->minimum || (request->maximum >= 0 && count > request->maximum)) {
        return false;
    }
    auto result = std::move(request->result);
    request.reset();
    if (result) {
        result(std::move(chosen));
    }
    return true;
}

} // namespace talemoot
