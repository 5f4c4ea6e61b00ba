/*
 * Adds the user's editing, a length limit and masking to a label. Type builds the whole new text
 * and hands it to Edit, which cuts it, drops it if nothing changed, stores it and then runs the
 * callback. DisplayText chooses what is drawn, while Text keeps the real entry.
 */
#include "ui/TextField.h"

#include "ui/Canvas.h"
#include "util/Utf16.h"

namespace talemoot::ui {

namespace {
// One mask character per character of the text, a surrogate pair counting as one.
std::string Masked(std::string_view text) {
    std::string masked;
    for (std::size_t unit = 0;;) {
        const std::string_view character = Utf16::CharacterAt(text, unit);
        if (character.empty()) {
            return masked;
        }
        masked += "\u2022";
        unit += Utf16::Length(character);
    }
}
} // namespace

void TextField::SetText(std::string_view newText) {
    Label::SetText(Limited(newText));
}

void TextField::Type(std::string_view typed) {
    Edit(Text() + std::string(typed));
}

void TextField::Edit(std::string_view edited) {
    std::string limited = Limited(edited);
    if (limited == Text()) {
        return;
    }
    // The base setter is called directly because the text is already cut; the override would cut
    // it again.
    Label::SetText(limited);
    onTextEdited.Run(Text());
}

void TextField::Submit() {
    onSubmit.Run(Text());
}

void TextField::Focus() {
    if (Canvas* canvas = CanvasOf(*this)) {
        canvas->RequestFocus(*this);
    }
}

void TextField::SetFocused(bool nowFocused) {
    if (nowFocused == focused) {
        return;
    }
    focused = nowFocused;
    (focused ? onFocusGained : onFocusLost).Run();
}

std::string TextField::DisplayText() const {
    // Tested before the content type, so a password field's placeholder is drawn readable and not
    // masked.
    if (ShowsPlaceholder()) {
        return placeholder;
    }
    return contentType == ContentType::password ? Masked(Text()) : Text();
}

// The single | below makes both comparisons run, so each seen copy is updated. With || a change to
// both fields would leave the second to mark another layout in the next pass.
void TextField::NoticeFieldChanges() {
    Label::NoticeFieldChanges();
    // Both change what is drawn in place of the text, and so its size.
    if (Changed(seenPlaceholder, placeholder) | Changed(seenContentType, contentType)) {
        MarkLayoutChanged();
    }
    if (Changed(seenInteractable, interactable)) {
        MarkDrawChanged();
    }
}

std::string TextField::Limited(std::string_view candidate) const {
    return std::string(characterLimit > 0 ? Utf16::Prefix(candidate, characterLimit) : candidate);
}

} // namespace talemoot::ui
