#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

struct Game;

namespace ui {
class Label;
class Widget;
} // namespace ui

// What the game menu's views share.
namespace MenuForms {

// The form's title, in bold.
ui::Label& AddHeading(ui::Widget& content, std::string_view text);
// The open game, or null.
std::shared_ptr<Game> OpenGame();
// The games list's own record of the game where it lists it, so that leaving or deleting takes it
// off the list; else the game itself.
std::shared_ptr<Game> Listed(std::shared_ptr<Game> game);
// A REST call's answer came: the loading cover goes and an error is told as the server wrote it.
void Answered(const std::optional<std::string>& error);

} // namespace MenuForms
} // namespace talemoot
