#pragma once

#include <cstdint>

namespace talemoot {

class Character;
class Entity;

// What the open game's record asks of play on this device: the play layer installs it while it
// lives. Without it, applying a "game" record shows nothing and no turn may be skipped.
class OpenGamePlay {
public:
    virtual ~OpenGamePlay() = default;

    // A "game" record made this entity's turn the current one, and the entity is on the board.
    virtual void TurnShown(Entity& entity) = 0;
    // The game left initiative, or the entity whose turn it is is not on the board.
    virtual void TurnHidden() = 0;
    // A "game" record named another GM.
    virtual void GmChanged() = 0;

    // What skipping a turn depends on. Turns are judged only while the turn keeper exists.
    virtual bool JudgesTurns() const = 0;
    virtual bool MyTurn() const = 0;
    virtual bool IsGmMode() const = 0;
    virtual const Character* CurrentInitiative() const = 0;
    // Minutes a creature's owner must have been away before others may skip its turn.
    virtual std::int32_t ActionTakenSkipTurnLimit() const = 0;

    // The installed play, or null.
    static OpenGamePlay* Current() { return current; }

protected:
    static void Install(OpenGamePlay* play) { current = play; }
    static void Uninstall(OpenGamePlay* play) {
        if (current == play) {
            current = nullptr;
        }
    }

private:
    static inline OpenGamePlay* current = nullptr;
};

} // namespace talemoot
