/*
 * Carries the boot from an empty facade to the first game scene. Creation clears the registrations
 * and makes the facade; the first frame hands it the adapters and starts it; its end event then
 * triggers the scene load.
 */
#include "sdk/tarvo/TarvoInitializer.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/ClassRegistry.h"
#include "sdk/tarvo/Tarvo.h"
#include "sdk/tarvo/TarvoLog.h"

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

void TarvoInitializer::OnCreate() {
    engine::Time::SetTargetFrameRate(60);  // vertical sync stays off: the window never turns it on
    // Has to come before the adapters register, or their slots would be wiped; the creation order
    // of -1 sees to that.
    Tarvo::ClearRegistrations();
    Tarvo::TarvoConfigObject = tarvoConfigObject;
    if (!tarvoConfigObject) TarvoLog(*this, ".Awake no configuration asset: every service runs unconfigured", engine::LogLevel::Error);
    Tarvo& facade = Tarvo::Instance();
    _instance = engine::Handle<Tarvo>(&facade);
    TarvoLog(*this, " " + facade.GetObject().Name());
}

void TarvoInitializer::OnStart() {
    // The handle reads as null if the facade was destroyed since creation; the boot then stops
    // here.
    Tarvo* facade = _instance.Get();
    if (!facade) {
        TarvoLog(*this, ".Start the facade is gone; the first game scene is not loaded", engine::LogLevel::Error);
        return;
    }
    // Added before StartSdk, so the end event cannot be raised before anyone listens.
    facade->onSdkInitializationEnd.AddListener(GetObject(), [this] { OnSdkInitializationEnd(); });
    // Reparenting takes a child out of this transform's children, so the moves run over a copy of
    // the list.
    std::vector<engine::Transform*> children;
    for (engine::Transform* child : GetTransform().Children()) children.push_back(child);
    for (engine::Transform* child : children) child->SetParent(&facade->GetTransform(), false);
    facade->StartSdk();
}

void TarvoInitializer::OnSdkInitializationEnd() {
    TarvoLog(*this, "OnSdkInitializationEnd");
    engine::SceneManager* scenes = engine::SceneManager::Of(GetWorld());
    if (!scenes) {
        TarvoLog(*this, " the world has no scene manager; the first game scene is not loaded", engine::LogLevel::Error);
        return;
    }
    scenes->LoadSceneAsync(FIRST_GAME_SCENE_INDEX);
}

struct TarvoInitializerFields {
    static void Fields(engine::ClassBuilder<TarvoInitializer>& c) { c.Field("tarvoConfigObject", &TarvoInitializer::tarvoConfigObject); }
};
namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<TarvoInitializer, engine::Component>("TarvoInitializer", &TarvoInitializerFields::Fields), true);
}  // namespace
}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
