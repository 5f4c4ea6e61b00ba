#pragma once

#include "engine/Vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace talemoot {

struct Movement;

// The steps of a way from the start square to a square. Each step is kept once, unchanged, and
// shared by every longer way through it: a way is its last step and the way to the step before,
// so making a way one step longer copies nothing.
class MovementPath {
public:
    MovementPath() = default;
    explicit MovementPath(const std::vector<Movement>& steps);

    // This way and one more step; the step is kept without a way of its own.
    MovementPath Then(const Movement& step) const;

    std::size_t size() const;
    bool empty() const { return last == nullptr; }
    // The last step; the way must not be empty.
    const Movement& back() const;
    // The steps, the start first.
    std::vector<const Movement*> Steps() const;
    std::vector<engine::Vector2Int> Squares() const;

private:
    struct Node;
    explicit MovementPath(std::shared_ptr<const Node> node)
        : last(std::move(node)) {}

    std::shared_ptr<const Node> last;
};

// One square a creature or another mover can reach, with the way there.
struct Movement {
    engine::Vector2Int position{0, 0};
    // The steps from the start square (first) to this square (last, this movement itself). A
    // step's own way there is the steps up to it, so the steps keep no way of their own.
    MovementPath path;
    // Squares of movement spent from the start to here.
    int32_t movesUsed = 0;
    // Reaching it takes a dash, the creature's action.
    bool dash = false;
    // The creature is squeezed on it.
    bool squeeze = false;
    // The last step cost more than one square.
    bool difficult = false;
    // The mover may end its move here.
    bool canStop = true;

    // The last of the steps, with the steps as its way.
    static Movement Along(const std::vector<Movement>& steps) {
        Movement destination = steps.empty() ? Movement{} : steps.back();
        destination.path = MovementPath(steps);
        return destination;
    }
    // The square reached from this one by one more step: its way is this one's and the step.
    Movement Then(Movement step) const {
        step.path = path.Then(step);
        return step;
    }
};

struct MovementPath::Node {
    Movement step;
    std::shared_ptr<const Node> previous;
    std::size_t size = 1;
};

inline MovementPath::MovementPath(const std::vector<Movement>& steps) {
    for (const Movement& step : steps) {
        *this = Then(step);
    }
}

inline MovementPath MovementPath::Then(const Movement& step) const {
    auto node = std::make_shared<Node>();
    node->step = step;
    node->step.path = {};
    node->previous = last;
    node->size = last ? last->size + 1 : 1;
    return MovementPath(std::move(node));
}

inline std::size_t MovementPath::size() const {
    return last ? last->size : 0;
}

inline const Movement& MovementPath::back() const {
    return last->step;
}

inline std::vector<const Movement*> MovementPath::Steps() const {
    std::vector<const Movement*> steps(size());
    std::size_t index = steps.size();
    for (const Node* node = last.get(); node != nullptr; node = node->previous.get()) {
        steps[--index] = &node->step;
    }
    return steps;
}

inline std::vector<engine::Vector2Int> MovementPath::Squares() const {
    std::vector<engine::Vector2Int> squares;
    squares.reserve(size());
    for (const Movement* step : Steps()) {
        squares.push_back(step->position);
    }
    return squares;
}

} // namespace talemoot
