#pragma once

#include "engine/ObjectHandle.h"
#include "engine/SceneObject.h"
#include "engine/Vector.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

class Entity;
class ItemArea;
namespace engine {
class Camera;
}
class CameraManager;

// A window showing things under a camera of its own: a creature's inventory or an open
// container. It keeps the holder and the selected item by handle and looks them up when used, so
// either may go at any time.
class ItemView : public engine::SceneObject {
public:
    using SceneObject::SceneObject;
    ~ItemView() override;

    // The scene positions of the shown contents; none without a container.
    virtual std::vector<engine::Vector3> ComponentPositions() const;

    // The holder's children; none without a holder.
    std::vector<Entity*> Contents() const;
    // Shows the contents' models in the window (viewing), or says the holder is empty.
    void ShowContents();
    void HideContents();
    // The game's selection, kept only for an item of the shown holder.
    void SelectedCallBack(Entity& entity);
    void UnselectedCallBack();

    // Shows the holder's contents as they are now.
    virtual void Refresh();

    bool Shown() const { return ActiveSelf(); }
    // How often the contents were drawn again.
    int32_t Refreshes() const { return refreshes; }
    Entity* Selected() const;
    const std::string& SelectedItemName() const { return selectedItemName; }
    bool EmptyShown() const { return emptyShown; }

    // The item's line: its default name cut to 32 characters, the GM's name for it in GM mode,
    // and its count when it is a stack.
    static std::string NameLine(const Entity& item, bool gmMode);

    // The holder whose children are shown; none once that is gone.
    engine::ObjectHandle<Entity> container;

protected:
    // Lays the contents out before the window's camera and tells the camera manager where they are.
    void Start() override;
    // Fast-forward applies many logs in one frame: the window draws again once, after them.
    void Update() override;
    // The camera of the window's strip; none for a window without one.
    virtual engine::Camera* WindowCamera(CameraManager&) const { return nullptr; }
    void RefreshContents();
    virtual void EntitySelected() {}
    virtual void EntityUnselected() {}

private:
    void MakeStrip();

    ItemArea* itemArea = nullptr;
    bool refreshDue = false;
    int32_t refreshes = 0;
    CallbackList<>::Token logToken = 0;
    CallbackList<>::Token activeToken = 0;
    CallbackList<Entity&>::Token selectedToken = 0;
    CallbackList<Entity&>::Token unselectedToken = 0;
    engine::ObjectHandle<Entity> selectedEntity;
    std::string selectedItemName;
    bool emptyShown = false;
};

} // namespace talemoot
