/*
 * Keeps an entity's lit state and the scene light that shows it. Refresh is the hub for the light:
 * it asks Shown, then either makes and places the light through Show or destroys it through Hide.
 * The lit state takes another path: DoLight only checks the user's request and sends changes,
 * while Set, called when a record carries "lit", changes the state. Set does not touch the scene
 * light, which follows at the next Refresh.
 */
#include "board/LightSource.h"

#include "board/FlickeringLight.h"
#include "board/LightExtensions.h"
#include "board/LightingManager.h"
#include "engine/Light.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/Equipment.h"
#include "rules/EquipmentEffects.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"

namespace talemoot {

// The manager holds plain pointers to its sources, so this one has to leave the list before it
// goes. If the manager went first, its destructor has already set lighting to null.
LightSource::~LightSource() {
    if (lighting != nullptr) {
        lighting->Unregister(*this);
    }
    // While the scene is torn down the light may be gone already; the handle knows.
    if (engine::SceneObject* light = ownedLight.Get()) {
        light->Destroy();
    }
}

// Without a manager at this moment the source is not registered and lighting stays null, in which
// case Show makes no light.
void LightSource::Awake() {
    if (LightingManager::instance != nullptr) {
        lighting = LightingManager::instance;
        lighting->Register(*this);
    }
}

void LightSource::Save(ChangeData& record) {
    if (lightable) {
        record.Set("lit", on);
    }
}

void LightSource::UpdateProperties(const ChangeData& data) {
    const auto lit = data.GetBool("lit");
    // A record without "lit" leaves the state alone, so a change to some other property does not
    // put the light out.
    if (!lit) {
        return;
    }
    if (!lightable) {
        GetScene().GetLog().Log("Can't set lit property on non lightable: " + EntityName());
        return;
    }
    Set(*lit);
}

void LightSource::Set(bool lit) {
    if (!lightable) {
        ErrorLogger::Log(EntityName() + " is not lightable.");
        return;
    }
    on = lit;
    for (engine::SceneObject* part : toggleableComponents) {
        part->SetActive(on);
    }
    // FindEntity may give null, which the cast passes on as null. Effects are switched only while
    // the item is equipped; for one that is merely carried, the state and the parts above change
    // and nothing else.
    auto* item = dynamic_cast<Equipment*>(FindEntity());
    if (item == nullptr || !item->Equipped()) {
        return;
    }
    if (auto* effects = item->GetComponent<EquipmentEffects>()) {
        if (on) {
            effects->Enable();
        } else {
            effects->Disable();
        }
    }
}

bool LightSource::Shown() {
    if (lightable && !on) {
        return false;
    }
    Entity& owner = MyEntity();
    // A torch lying on the board has no parent, so the map alone decides. Inside a container or a
    // holder it shines only as equipped equipment, so a lit torch in a pack gives no light.
    if (owner.Parent() == nullptr) {
        return owner.InVisibleMap();
    }
    const auto* item = dynamic_cast<const Equipment*>(&owner);
    return item != nullptr && item->Equipped() && owner.InVisibleMap();
}

bool LightSource::Refresh(bool disable) {
    if (disable || Destroyed() || !Shown()) {
        Hide();
        return false;
    }
    Show();
    return true;
}

void LightSource::Show() {
    engine::SceneObject* light = ownedLight.Get();
    // An existing light is kept and only moved. Ranges, colour and flickering are read when it is
    // made, so a later change to them shows only after Hide and another Show.
    if (light == nullptr && lighting != nullptr) {
        light = &GetScene().Create<engine::SceneObject>(EntityName() + "Light");
        light->SetParent(lighting);
        lighting->lightTemplate.CopyInto(*light);
        if (auto* spot = light->GetComponent<engine::Light>()) {
            LightExtensions::SetRange(*spot, brightLightRange, dimLightRange);
            spot->color = color;
            if (auto* flicker = light->GetComponent<FlickeringLight>()) {
                // Begin takes the light's present intensity as its base, so it comes after the
                // template was copied in. A steady source keeps the component but disabled, and
                // its ticks do nothing.
                flicker->enabled = flickering;
                flicker->Begin(*spot);
            }
        }
        ownedLight = engine::ObjectHandle<engine::SceneObject>(light);
    }
    lightReference = light;
    if (light != nullptr) {
        // Taken from the topmost parent, so a wielded light stands above its holder. The cone
        // angles are made for this height of 40.
        const engine::Vector3 at = MyEntity().TopParent()->WorldPosition();
        light->transform.localPosition = {at.x, 40.0f, at.z};
    }
}

void LightSource::Hide() {
    if (engine::SceneObject* light = ownedLight.Get()) {
        light->Destroy();
    }
    ownedLight = {};
    // The manager's Update reaches the flicker through this plain pointer, so it must not outlast
    // the light.
    lightReference = nullptr;
}

engine::RectInt LightSource::RectInt() {
    return MyEntity().RectInt();
}

void LightSource::DoLight(bool lit) {
    Entity* owner = FindEntity();
    if (owner == nullptr || Destroyed()) {
        return;
    }
    if (!lightable) {
        ErrorLogger::Log(EntityName() + " is not lightable.");
        return;
    }
    ScreenPort& screens = ScreenPort::Get();
    PlayManager* play = PlayManager::instance;
    Character* character = play ? play->ActiveCharacter() : nullptr;
    // The game master skips both checks and needs no active character. Without a PlayManager there
    // is neither a mode nor a character, and the request ends with the notice.
    if (!(play && play->IsGmMode())) {
        if (character == nullptr) {
            screens.Flash("No active character.");
            return;
        }
        if (const auto reason = character->ReasonCantTakeActions(true)) {
            screens.Flash(*reason + ".");
            return;
        }
    }
    // This holds for the game master too: the stack shares one record and so one "lit" value.
    if (owner->count > 1) {
        screens.Flash(std::string("Cannot ") + (lit ? "light" : "extinguish") + " a stack of " +
                      owner->Name() + ".  Split the stack first.");
        return;
    }
    ChangeData change = owner->ModifyChange();
    change.Set("lit", lit);
    std::vector<ChangeData> changes{std::move(change)};
    // The message and the spent action need an adjacent active character. In initiative such a
    // character sends three changes together: lit, message and action_used. A game master with no
    // character nearby sends only the first.
    if (character != nullptr && character->Adjacent(*owner)) {
        changes.push_back(
            character->MessageChange((lit ? "lit " : "extinguished ") + LiteralMarkup(owner->Name()) + "."));
        if (TurnManager::InInitiative()) {
            ChangeData used = character->ModifyChange();
            used.Set("action_used", true);
            changes.push_back(std::move(used));
        }
    }
    LogManager::SendShowingChat(std::move(changes));
}

} // namespace talemoot
