#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "util/CallbackList.h"

namespace talemoot {

// The account flows; so far only the lists other objects join to hear of
// sign-in and sign-out. Each list runs in registration order.
class AuthManager : public engine::SceneObject, public engine::Singleton<AuthManager> {
public:
    AuthManager() : SceneObject("AuthManager") {}

    CallbackList<> signInDelegates;
    CallbackList<> preSignOutDelegates;
    CallbackList<> signOutDelegates;
};

} // namespace talemoot
