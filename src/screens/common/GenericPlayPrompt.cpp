#include "screens/common/GenericPlayPrompt.h"

#include "board/CameraManager.h"
#include "engine/Color.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "rules/Entity.h"
#include "screens/common/PanelAtBottom.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Widget.h"

#include <algorithm>

namespace talemoot {

namespace {

constexpr float bubbleWidth = 240;
constexpr float pixelsAboveTarget = 80;

} // namespace

GenericPlayPrompt::GenericPlayPrompt()
    : ScreenView("GenericPlayPrompt") {
    SetActive(false);
}

void GenericPlayPrompt::Show(std::string_view message, Entity* newTarget) {
    if (newTarget == nullptr) {
        GetScene().GetLog().Warning("can't show playprompt on null target");
        Hide();
        return;
    }
    text = message;
    target = newTarget;
    if (messageText != nullptr) {
        messageText->SetText(message);
    }
    SetActive(true);
    PlaceOverTarget();
}

void GenericPlayPrompt::Hide() {
    SetActive(false);
}

void GenericPlayPrompt::Update() {
    if (TargetGone()) {
        Hide();
    } else {
        PlaceOverTarget();
    }
}

bool GenericPlayPrompt::TargetGone() const {
    // Looked up among the live objects before it is touched: a destroyed entity's memory is gone.
    const auto live = GetScene().FindAll<Entity>();
    return std::find(live.begin(), live.end(), target) == live.end() || !target->ActiveInHierarchy();
}

void GenericPlayPrompt::BuildView(ui::Widget& root) {
    // The root is a column from the top of the screen down to the point, the bubble at its bottom.
    auto& bubble = AddPanelAtBottom(root, "Bubble", engine::Color{1, 1, 1, 0.95f}, {12, 8, 12, 8});

    messageText = &bubble.AddChild<ui::Label>("Message");
    messageText->fontSize = 16;
    messageText->alignment = ui::Alignment::middleCenter;
    messageText->SetText(text);
}

void GenericPlayPrompt::PlaceOverTarget() {
    const ui::Canvas* canvas = GetCanvas();
    if (target == nullptr || canvas == nullptr || CameraManager::instance == nullptr) {
        return;
    }
    const engine::Vector3 drawn = CameraManager::instance->mainCamera.WorldToScreenPoint(target->Position());
    // The main camera's viewport is in canvas units already: the point needs no scaling.
    engine::Vector2 point{drawn.x, drawn.y};
    point.y -= pixelsAboveTarget;
    View()->placement = {
        {0, 0}, {0, 0}, {point.x - bubbleWidth / 2, 0}, {point.x + bubbleWidth / 2, point.y}};
}

} // namespace talemoot
