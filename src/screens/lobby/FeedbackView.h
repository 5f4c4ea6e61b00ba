#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <string>

namespace talemoot {

namespace platform {
class UrlOpener;
}

class ContactForm;

// The product's pages the feedback dialog opens, set from the app's links.
struct FeedbackLinks {
    std::string forum;
    std::string chatInvite;
    std::string backlog;
};

// The feedback dialog: the community forum, the chat server, the public backlog, or the contact
// form.
class FeedbackView : public engine::SceneObject, public engine::Singleton<FeedbackView> {
public:
    FeedbackView(platform::UrlOpener& urls, FeedbackLinks links);

    void Show();
    // The dialog's answer: the button's index, -1 for a tap on the background.
    void Click(int index, const std::string& text);
    void Reddit();
    void Discord();
    void Backlog();
    void Contact();

    // Set in the scene.
    ContactForm* contactForm = nullptr;

private:
    platform::UrlOpener& urls;
    FeedbackLinks links;
};

} // namespace talemoot
