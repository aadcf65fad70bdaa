/*
 * Tears down the objects that survive scene loads and loads the first scene again.
 * ForceReloadApplication is static and reaches the world through the instance that OnCreate
 * stored. It works in a fixed order: collect the objects, deactivate and destroy them, reset the
 * process-wide state, then load.
 */
#include "game/framework/debug/Debug_ReloadHandler.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/boot/AutoInstantiator.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/InternalSaveHandler.h"

namespace barkeep {

void Debug_ReloadHandler::SetPersistentObjectsParent(engine::SceneObject* parent) { _persistentObjectsParent = parent; }

void Debug_ReloadHandler::OnCreate() {
    // The handler created last becomes the instance, which is how the one from a freshly loaded
    // scene takes over after a reload.
    _instance = this;
    GetWorld().MarkSurviving(GetTransform().Root().Owner());
}

void Debug_ReloadHandler::ForceReloadApplication() {
    Debug_ReloadHandler* handler = _instance.Get();
    if (!handler) {
        VaskelLogger::LogError("Debug_ReloadHandler: no reload handler is loaded; the application is not reloaded");
        return;
    }
    engine::World& world = handler->GetWorld();
    engine::SceneManager* scenes = engine::SceneManager::Of(world);
    if (!scenes) {
        VaskelLogger::LogError("Debug_ReloadHandler: the world has no scene manager; the application is not reloaded",
                               handler);
        return;
    }
    VaskelLogger::LogMessage("Reloading the application", handler);

    std::vector<engine::Handle<engine::SceneObject>> leaving;
    // The persistent parent and the handler's object can also be surviving roots, so each object
    // is listed only once.
    auto leave = [&leaving](engine::SceneObject* o) {
        if (o && std::find(leaving.begin(), leaving.end(), engine::Handle<engine::SceneObject>(o)) == leaving.end())
            leaving.emplace_back(o);
    };
    leave(handler->_persistentObjectsParent.Get());
    leave(&handler->GetObject());
    for (engine::SceneObject* root : world.Roots())
        if (root->SceneSlot() == engine::kSurvivingScene) leave(root);
    // Works from the collected handles, not from the world's roots, as deactivating or destroying
    // objects can run code that changes them. Each handle is checked again in case an earlier step
    // already removed its object.
    for (const engine::Handle<engine::SceneObject>& object : leaving) {
        if (engine::SceneObject* o = object.Get(); o && !o->IsDestroyPending()) {
            o->SetActive(false);
            world.Destroy(*o);
        }
    }

    // Both resets come before the load, so objects created by the boot scene start from the reset
    // state.
    AutoInstantiator::ForgetSpawnedCollections();
    InternalSaveHandler::SetDefaultDatabase(0);
    if (!scenes->LoadSceneImmediate(0))
        VaskelLogger::LogError("Debug_ReloadHandler: the boot scene could not be loaded", handler);
}

struct Debug_ReloadHandlerFields {
    static void Describe(engine::ClassBuilder<Debug_ReloadHandler>& c) {
        c.Field("_persistentObjectsParent", &Debug_ReloadHandler::_persistentObjectsParent);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Debug_ReloadHandler, engine::Component>("Debug_ReloadHandler", &Debug_ReloadHandlerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
