#pragma once

#include "ui/Label.h"
#include "util/CallbackList.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace talemoot::ui {

// What a text field holds; it chooses the on-screen keyboard and whether the text is masked. An
// e-mail address and a code are typed as they are: the keyboard adds no capitals, corrections or
// predicted words (nor the blank that comes with a completed word).
enum class ContentType { standard, password, emailAddress, code };

// A text input field: a line of text like a label's, which the user edits. Only user input (Type,
// Edit, Submit) runs the callbacks; SetText never does.
class TextField : public Label {
public:
    TextField() { wrap = false; }

    // Cut to the character limit like typed text.
    void SetText(std::string_view newText) override;

    std::string placeholder;
    ContentType contentType = ContentType::standard;
    // The most UTF-16 units the text may hold; 0 for no limit.
    std::size_t characterLimit = 0;
    bool interactable = true;

    CallbackList<const std::string&> onTextEdited;
    CallbackList<const std::string&> onSubmit;
    // The field gained or lost the keyboard focus (user input, see SetFocused).
    CallbackList<> onFocusGained;
    CallbackList<> onFocusLost;

    // User input: appends what was typed, as far as the limit allows.
    void Type(std::string_view typed);
    // User input: the whole text as the user left it (after a deletion, a replaced selection or a
    // paste), cut to the limit. Runs onTextEdited once when the text changed.
    void Edit(std::string_view edited);
    // User input: the user finished the entry (the keyboard's Done or Return).
    void Submit();
    // Asks for the keyboard focus, which the renderer gives the field once it is drawn. Nothing
    // happens outside a canvas.
    void Focus();
    // User input: the field on screen gained or lost the focus; runs the callbacks on a change.
    void SetFocused(bool focused);
    bool IsFocused() const { return focused; }

    bool ShowsPlaceholder() const { return Text().empty(); }

protected:
    std::string DisplayText() const override;
    void NoticeFieldChanges() override;

private:
    std::string Limited(std::string_view candidate) const;

    bool focused = false;
    std::string seenPlaceholder;
    ContentType seenContentType = ContentType::standard;
    bool seenInteractable = true;
};

} // namespace talemoot::ui
