#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/ScreenPort.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// The chooser of entities. It keeps the open request until the user answers it; a new request
// replaces one still open.
class DesignateCreaturesView : public engine::SceneObject, public engine::Singleton<DesignateCreaturesView> {
public:
    DesignateCreaturesView()
        : SceneObject("DesignateCreaturesView") {}

    // Reports "No DesignateCreaturesView was found" when there is no chooser.
    static void Show(EntityChoice choice);

    bool Shown() const { return request.has_value(); }
    const std::optional<EntityChoice>& Request() const { return request; }
    // Answers with the chosen ids that are eligible, each once, in the eligible list's order.
    // Fewer than the minimum or more than the maximum: refused, the request stays open.
    bool Choose(const std::vector<std::string>& chosenIds);
    // Closes the request without an answer.
    void Cancel() { request.reset(); }

private:
    std::optional<EntityChoice> request;
};

} // namespace talemoot
