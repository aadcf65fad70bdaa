/*
 * Hands out bursts of icons and prepares each icon as it is made. The static GetMany goes from the
 * registered instance to the pool of one kind and takes icons from it one by one; when a new icon
 * has to be made, CreateAction adds the home rectangle that the icon later returns to.
 */
#include "game/framework/rewards/UI_ResourceImageObjectPool.h"

#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

std::vector<UI_ResourceImagePooledObject*> UI_ResourceImageObjectPool::GetMany(barkeep::Resource* key, int count,
                                                                               bool spawnVisible) {
    std::vector<UI_ResourceImagePooledObject*> icons;
    KeyedGlobalObjectPool* registered = Instance();
    if (!registered) {
        engine::Log::Error("UI_ResourceImageObjectPool: no icon pool is registered");
        return icons;
    }
    // Stops a negative count before the cast to size_t below, where -1 would turn into an enormous
    // reserve.
    if (count <= 0) return icons;
    ObjectPool<UI_ResourceImagePooledObject>* pool = registered->GetPool(key);
    if (!pool) return icons;
    icons.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        UI_ResourceImagePooledObject* icon = pool->Get();
        // Icons taken so far are still handed over, so the result can be shorter than count.
        if (!icon) break;  // the template is unusable: logged by the pool
        icon->SetVisible(spawnVisible);
        icons.push_back(icon);
    }
    return icons;
}

UI_ResourceImagePooledObject* UI_ResourceImageObjectPool::CreateAction(
    barkeep::Resource* key, const std::shared_ptr<ObjectPool<UI_ResourceImagePooledObject>>& pool) {
    UI_ResourceImagePooledObject* icon = KeyedGlobalObjectPool::CreateAction(key, pool);
    if (!icon) return nullptr;
    engine::ui::RectTransform* parent = _parentRectTransform.Get();
    if (!parent) engine::Log::Error("UI_ResourceImageObjectPool: no parent rectangle is set; icons are not drawn", this);
    // With no parent the icon is still returned, left where the base step put it.
    icon->SetOriginalParent(parent);
    return icon;
}

template <>
struct PoolFieldAccess<UI_ResourceImageObjectPool> {
    static void Describe(engine::ClassBuilder<UI_ResourceImageObjectPool>& c) {
        using Base = KeyedGlobalObjectPool<barkeep::Resource, UI_ResourceImagePooledObject>;
        // The base pool's settings are listed here along with this class's own field; the
        // registration below names only engine::Component as the parent.
        c.Field("_pooledObject", &Base::_pooledObject);
        c.Field("_startSize", &Base::_startSize, 20);
        c.Field("_maxSize", &Base::_maxSize, 1000);
        c.Field("_keys", &Base::_keys);
        c.Field("_parentRectTransform", &UI_ResourceImageObjectPool::_parentRectTransform);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_ResourceImageObjectPool, engine::Component>(
         "UI_ResourceImageObjectPool", &PoolFieldAccess<UI_ResourceImageObjectPool>::Describe),
     true);
}  // namespace

}  // namespace barkeep
