#pragma once
// The game-wide pool of reward icons, one pool per resource kind. Every icon is made from the
// same template, shows its kind's icon and lives under _parentRectTransform (the layer of the
// screen canvas the icons fly in).

#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/pools/GlobalObjectPool.h"
#include "game/framework/rewards/UI_ResourceImagePooledObject.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

class UI_ResourceImageObjectPool : public KeyedGlobalObjectPool<barkeep::Resource, UI_ResourceImagePooledObject> {
public:
    // `count` icons of the kind from the registered pool, each shown or hidden as asked. Empty
    // (logged) when no pool is registered or the kind is missing; a kind not configured gets its
    // pool on demand with the pool's warning.
    static std::vector<UI_ResourceImagePooledObject*> GetMany(barkeep::Resource* key, int count, bool spawnVisible);

    engine::ui::RectTransform* ParentRectTransform() const { return _parentRectTransform.Get(); }
    void SetParentRectTransform(engine::ui::RectTransform* parent) { _parentRectTransform = parent; }

protected:
    UI_ResourceImagePooledObject* CreateAction(
        barkeep::Resource* key, const std::shared_ptr<ObjectPool<UI_ResourceImagePooledObject>>& pool) override;

private:
    template <class>
    friend struct PoolFieldAccess;
    engine::Handle<engine::ui::RectTransform> _parentRectTransform;
};

}  // namespace barkeep
