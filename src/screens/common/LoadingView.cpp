#include "screens/common/LoadingView.h"

#include "engine/Color.h"
#include "engine/Scene.h"
#include "sync/ErrorLogger.h"
#include "ui/Image.h"

namespace talemoot {

LoadingView::LoadingView()
    : SceneObject("Loading") {
    SetActive(false);
}

LoadingView::~LoadingView() {
    if (found == this) {
        found = nullptr;
    }
}

void LoadingView::Show() {
    if (engine::FindCached(found) == nullptr) {
        ErrorLogger::Log("no Loading found");
        return;
    }
    found->SetShown(true);
}

void LoadingView::Hide() {
    if (found) {
        found->SetShown(false);
    }
}

bool LoadingView::Showing() {
    return found && found->ActiveSelf();
}

ui::Widget& LoadingView::AttachView(ui::Widget& host) {
    if (cover == nullptr) {
        auto& image = host.AddChild<ui::Image>("Loading");
        image.color = engine::Color{0, 0, 0, 0.6f};
        image.blocksInput = true;
        cover = &image;
        cover->SetActive(ActiveSelf());
    }
    return *cover;
}

void LoadingView::SetShown(bool shown) {
    SetActive(shown);
    if (cover != nullptr) {
        cover->SetActive(shown);
    }
}

} // namespace talemoot
