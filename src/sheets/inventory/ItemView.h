#pragma once

#include "engine/ObjectHandle.h"
#include "engine/Rect.h"
#include "engine/Vector.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class ContainerFloor;
class Entity;
class GenericEntity;
class ItemArea;
namespace engine {
class Camera;
}
namespace ui {
class Button;
class Label;
class Widget;
} // namespace ui
class CameraManager;

// A window showing things under a camera of its own: a creature's inventory or an open
// container. It keeps the holder and the selected item by handle and looks them up when used, so
// either may go at any time.
//
// Its tree: "Name" (the selected item's line), "Controls" (a row of buttons: "Open", "Details",
// "Split", "Light", "Extinguish" and the window's own), and "Strip", the see-through area the
// window's camera draws into, holding "Empty".
class ItemView : public ScreenView {
public:
    explicit ItemView(std::string objectName);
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
    virtual void Hide() { SetActive(false); }

    // The controls for the selected item.
    void Open();
    void Split();
    void Details();
    void Light();
    void Extinguish();

    bool Shown() const { return ActiveSelf(); }
    // How often the contents were drawn again.
    int32_t Refreshes() const { return refreshes; }
    Entity* Selected() const;
    const std::string& SelectedItemName() const { return selectedItemName; }
    bool EmptyShown() const { return emptyShown; }
    // Whether the control of that name is offered now ("Open", "Equip", "Drop" ...).
    bool Offers(std::string_view control) const;

    // The item's line: its default name cut to 32 characters, the GM's name for it in GM mode,
    // and its count when it is a stack.
    static std::string NameLine(const Entity& item, bool gmMode);

    // The holder whose children are shown; none once that is gone.
    engine::ObjectHandle<Entity> container;

    ui::Label* selectedItemNameText = nullptr;
    ui::Label* emptyText = nullptr;
    ui::Widget* controls = nullptr;
    // The see-through area the window's camera draws into.
    ui::Widget* strip = nullptr;

protected:
    // Lays the contents out before the window's camera and tells the camera manager where they are.
    void Start() override;
    // While shown, the window's camera draws into the strip.
    void Update() override;
    void ActiveChanged() override;
    void BuildView(ui::Widget& root) override;
    // The window's own controls, after the common ones.
    virtual void AddControls(ui::Widget&) {}
    ui::Button& AddControl(std::string_view controlName, std::string_view label,
                           std::function<void()> onClick);
    // Shows or hides the named control.
    void Offer(std::string_view control, bool on);
    // The camera of the window's strip; none for a window without one.
    virtual engine::Camera* WindowCamera(CameraManager&) const { return nullptr; }
    void RefreshContents();
    virtual void EntitySelected();
    virtual void EntityUnselected();

private:
    // Fast-forward applies many logs in one frame: the window draws again once, at the frame's end.
    void RefreshAfterFrame();
    void MakeStrip();
    void FrameRow(const std::vector<GenericEntity*>& laid);
    void SetName(std::string_view line);

    ItemArea* itemArea = nullptr;
    ContainerFloor* floor = nullptr;
    bool refreshDue = false;
    int32_t refreshes = 0;
    CallbackList<>::Token logToken = 0;
    CallbackList<>::Token activeToken = 0;
    CallbackList<>::Token disconnectToken = 0;
    CallbackList<Entity&>::Token selectedToken = 0;
    CallbackList<Entity&>::Token unselectedToken = 0;
    engine::ObjectHandle<Entity> selectedEntity;
    // The camera's rectangle when the row was last framed.
    engine::Rect framedIn;
    std::string selectedItemName;
    bool emptyShown = false;
    std::vector<std::string> offered;
};

} // namespace talemoot
