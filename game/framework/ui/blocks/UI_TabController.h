#pragma once
// Sets up tabs when the level's loadables load: child i of _tabsParent carries a tab button,
// child i of _viewsParent its view. Every button's click selects it; the first tab starts
// selected.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "game/framework/boot/ILoadable.h"

namespace barkeep {

class UI_TabButton;

class UI_TabController : public engine::Component, public ILoadable {
public:
    int LoadOrder() const override { return 0; }
    void Load() override;
    void OnDestroy() override;
    // Selects the given button and deselects the buttons of every other child.
    void SelectTab(UI_TabButton* button);

    const std::vector<engine::Handle<UI_TabButton>>& Tabs() const { return _tabs; }
    void Configure(engine::Transform* tabsParent, engine::Transform* viewsParent);

private:
    friend struct UiBlocksFields;
    engine::TransformRef _tabsParent;
    engine::TransformRef _viewsParent;
    std::vector<engine::Handle<UI_TabButton>> _tabs;
    std::vector<engine::EventToken> _clickTokens;
};

}  // namespace barkeep
