#pragma once

#include "engine/ObjectHandle.h"
#include "engine/Vector.h"
#include "util/CallbackList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace talemoot {

class TargetSelector;

// One square of the shown map asked of the user with the targeting tool, with no ability. The
// answer comes once: the square picked, or none when the tool closed without one (cancelled,
// closed by a log, or taken over by another use). A new question drops the one still open.
class SquareChoice {
public:
    using Answer = std::function<void(std::optional<engine::Vector2Int>)>;

    SquareChoice() = default;
    ~SquareChoice();
    SquareChoice(const SquareChoice&) = delete;
    SquareChoice& operator=(const SquareChoice&) = delete;

    // The tool shows the label in its bar; a missing tool is reported by the tool's lookup.
    void Ask(std::string label, Answer answer);
    // A question waits for its answer.
    bool Open() const;

private:
    struct Question {
        Answer answer;
        bool answered = false;
    };
    void ToolToggled();
    void StopWatching();

    std::shared_ptr<Question> open;
    engine::ObjectHandle<TargetSelector> watchedTool;
    CallbackList<>::Token toggledToken = 0;
};

} // namespace talemoot
