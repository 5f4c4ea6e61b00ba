/*
 * Asks the user for one map square through the shared targeting tool and turns the tool's
 * callbacks into a single answer. The go callback and the toggle callback share a Question, whose
 * answered flag lets whichever comes first settle it.
 */
#include "screens/editor/SquareChoice.h"

#include "play/TargetSelector.h"
#include "play/Targeting.h"

namespace talemoot {

SquareChoice::~SquareChoice() {
    StopWatching();
}

void SquareChoice::Ask(std::string label, Answer answer) {
    // Comes before the tool lookup, so the earlier question is dropped even when no tool is found.
    StopWatching();
    TargetSelector* tool = TargetSelector::Instance();
    if (tool == nullptr) {
        return;
    }
    auto question = std::make_shared<Question>(Question{std::move(answer)});
    // The tool answers only through its go button, and keeps the callback after it closes.
    TargetSelector::Choose(std::move(label), TargetOptions::Point(),
                           [question](const TargetSelection& chosen) {
                               if (question->answered) {
                                   return;
                               }
                               // Set before the answer runs, so a tool that closes during or after
                               // it does not also report an empty answer.
                               question->answered = true;
                               question->answer(chosen.PositionInt());
                           });
    // Watching starts after Choose, so toggles during its opening are not heard. If the tool is
    // not shown, Open() stays false.
    if (!tool->Shown()) {
        return;
    }
    open = std::move(question);
    watchedTool = engine::ObjectHandle<TargetSelector>(tool);
    toggledToken = tool->toggledCallbacks.Add([this] { ToolToggled(); });
}

bool SquareChoice::Open() const {
    return watchedTool.Get() != nullptr;
}

void SquareChoice::ToolToggled() {
    const TargetSelector* tool = watchedTool.Get();
    if (tool != nullptr && tool->Shown()) {
        return;
    }
    // StopWatching resets open and marks it answered, so the pointer and the flag are read first.
    // The answer runs last, when this object is already free for a new Ask.
    const std::shared_ptr<Question> closed = open;
    const bool unanswered = closed && !closed->answered;
    StopWatching();
    if (unanswered) {
        closed->answer(std::nullopt);
    }
}

void SquareChoice::StopWatching() {
    // A dropped question is never answered, though the tool may still hold its callback.
    if (open) {
        open->answered = true;
    }
    if (TargetSelector* tool = watchedTool.Get()) {
        tool->toggledCallbacks.Remove(toggledToken);
    }
    watchedTool = {};
    toggledToken = 0;
    open.reset();
}

} // namespace talemoot
