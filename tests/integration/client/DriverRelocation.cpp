/*
 * Turns the commands that move, stack, equip, copy or delete things into calls on the client's
 * models, and answers each with what came of it. TakeRelocation picks the command by name and word
 * count, looks up the ids and hands a lambda to Relocate, which runs it and answers from the
 * pending log, a new notice or a new report. Words that fit no command get no answer here, and the
 * false result tells the caller so.
 */
#include "Driver.h"
#include "board/MultiDeleteTool.h"
#include "rules/Entity.h"
#include "util/NumberText.h"

#include <optional>

namespace talemoot::integration {

namespace {

// Empty unless both words parse as integers. TakeRelocation tests this in its conditions, so the
// lambdas can dereference a second call on the same words.
std::optional<engine::Vector2Int> Square(const std::string& x, const std::string& y) {
    const auto sx = NumberText::ParseInt(x);
    const auto sy = NumberText::ParseInt(y);
    if (!sx || !sy) {
        return std::nullopt;
    }
    return engine::Vector2Int{*sx, *sy};
}

} // namespace

// The action has finished when this returns, so the lambdas may hold references to the caller's
// locals.
void Driver::Relocate(const std::string& command, const std::function<void()>& action,
                      const std::optional<std::string>& answer) {
    if (NotReadyToSend()) {
        return;
    }
    // Both lists still hold what earlier commands caused, so only growth counts: with 3 notices
    // before the action and 3 after, the last one is not reported.
    const std::size_t flashes = client.flash.Messages().size();
    const std::size_t reports = client.errorLogView.Entries().size();
    action();
    const std::vector<std::string> question{"Yes", "No", "Cancel moving"};
    // Only a dialog with exactly these labels in this order is answered here. The order gives the
    // indices below: "yes" presses 0, "cancel" 2, and every other word 1.
    if (client.dialog.IsShowing() && client.dialog.Buttons() == question) {
        const std::string said = answer.value_or("no");
        client.dialog.Press(said == "yes" ? 0 : said == "cancel" ? 2 : 1);
    }
    // Looked at after the question, so a log that the pressed button sends counts too. A pending
    // log goes before a notice: a command that caused both waits for its log.
    if (client.logs.pendingLog) {
        WaitForSent(command, "nothing sent");
    } else if (client.flash.Messages().size() > flashes) {
        Answer("ok notice " + client.flash.Messages().back());
    } else if (client.errorLogView.Entries().size() > reports) {
        Answer("ok report " + client.errorLogView.Entries().back());
    } else {
        Answer("ok nothing sent");
    }
}

bool Driver::TakeRelocation(const std::vector<std::string>& words) {
    const std::string command = words.empty() ? std::string() : words[0];
    std::vector<Entity*> entities;
    // Looks up the words from the first index up to, but not including, the second: put passes 1
    // and 3 for words 1 and 2. The first unknown id answers the error and stops, so there is one
    // answer; the command then skips Relocate but still returns true.
    const auto found = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < words.size(); ++i) {
            Entity* entity = client.models.GetEntity(words[i]);
            if (entity == nullptr) {
                Answer("error no entity: " + words[i]);
                return false;
            }
            entities.push_back(entity);
        }
        return true;
    };
    ModelManager& models = client.models;
    if (command == "drag-to" && words.size() == 4 && Square(words[2], words[3])) {
        if (found(1, 2)) {
            Relocate(command, [&] { models.Move(*entities[0], *Square(words[2], words[3])); });
        }
    } else if ((command == "put" || command == "stack") && words.size() == 3) {
        if (found(1, 3)) {
            Relocate(command, [&] {
                command == "put" ? models.MoveTo(*entities[0], *entities[1])
                                 : models.Stack(*entities[0], *entities[1]);
            });
        }
    } else if ((command == "pickup" || command == "pickup-all" || command == "equip" ||
                command == "unequip" || command == "copy") &&
               words.size() == 2) {
        if (found(1, 2)) {
            Relocate(command, [&] {
                Entity& entity = *entities[0];
                if (command == "pickup") {
                    models.Pickup(entity);
                } else if (command == "pickup-all") {
                    models.PickupAll(entity);
                } else if (command == "equip") {
                    models.Equip(entity);
                } else if (command == "unequip") {
                    models.Unequip(entity);
                } else {
                    models.Copy(entity);
                }
            });
        }
    } else if (command == "drop" &&
               (words.size() == 2 || (words.size() == 4 && Square(words[2], words[3])))) {
        if (found(1, 2)) {
            const auto to = words.size() == 4 ? Square(words[2], words[3]) : std::nullopt;
            Relocate(command, [&] { models.Drop(*entities[0], to); });
        }
    } else if (command == "to-map" && (words.size() == 5 || words.size() == 6) &&
               Square(words[3], words[4])) {
        if (found(1, 2)) {
            const std::optional<std::string> answer =
                words.size() == 6 ? std::optional<std::string>(words[5]) : std::nullopt;
            Relocate(
                command, [&] { models.MoveToMap(*entities[0], words[2], *Square(words[3], words[4])); },
                answer);
        }
    } else if (command == "move-party" && words.size() >= 4 && Square(words[1], words[2]) &&
               (words[3] == "current" || words[3] == "stay")) {
        // The ids start after the square and the mode. Without any, the range is empty and the
        // party goes on as an empty list.
        if (found(4, words.size())) {
            Relocate(command,
                     [&] { models.MoveToMap(entities, *Square(words[1], words[2]), words[3] == "current"); });
        }
    } else if (command == "multi-delete" && words.size() >= 2) {
        std::vector<std::string> ids(words.begin() + 1, words.end());
        Relocate(command, [&] {
            MultiDeleteTool::Show();
            if (client.chooser.Shown()) {
                client.chooser.Choose(ids);
            }
            // Checked by label, so a dialog that does not start with "Confirm" is not pressed
            // here.
            if (client.dialog.IsShowing() && !client.dialog.Buttons().empty() &&
                client.dialog.Buttons()[0] == "Confirm") {
                client.dialog.Press(0);
            }
        });
    } else {
        return false;
    }
    return true;
}

} // namespace talemoot::integration
