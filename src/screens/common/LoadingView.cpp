#include "screens/common/LoadingView.h"

#include "engine/Scene.h"
#include "sync/ErrorLogger.h"

namespace talemoot {

LoadingView::LoadingView() : SceneObject("Loading") { SetActive(false); }

LoadingView::~LoadingView() {
    if (found == this) {
        found = nullptr;
    }
}

void LoadingView::Show() {
    if (!found && engine::Scene::current) {
        found = engine::Scene::current->FindFirst<LoadingView>();
    }
    if (!found) {
        ErrorLogger::Log("no Loading found");
        return;
    }
    found->SetActive(true);
}

void LoadingView::Hide() {
    if (found) {
        found->SetActive(false);
    }
}

bool LoadingView::Showing() { return found && found->ActiveSelf(); }

} // namespace talemoot
