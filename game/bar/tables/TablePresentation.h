#pragma once
// What a table shows: the request bar above it with one item per requested drink ("x{count}"),
// the normal and broken looks, and the repair progress box.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/serialize/TemplateRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace barkeep {

class BarResource;

class RequestBarItem : public engine::Component {
public:
    // Shows the drink's icon for the Full state and the count.
    void SetUpItem(BarResource* resource, int count);
    void UpdateItemCount(int count);
    BarResource* Resource() const;
    const std::string& CountText() const { return _shownText; }

    void Configure(engine::ui::Image* icon, engine::ui::Text* countText);

private:
    friend struct TablePresentationFields;
    engine::Handle<engine::ui::Image> _icon;
    engine::Handle<engine::ui::Text> _countText;
    engine::Handle<BarResource> _resource;
    std::string _shownText;
};

class RequestBarForTable : public engine::Component {
public:
    // Shows the bar when hidden; one more of the drink (a new item, or its hidden one shown).
    void AddRequest(BarResource* drink);
    // One fewer; at 0 the item is hidden, and with no drink counted the bar too. A drink that is
    // not counted is ignored.
    void RemoveRequest(BarResource* drink);

    int RequestedCount(const BarResource* drink) const;
    RequestBarItem* Item(const BarResource* drink) const;
    bool BarShown() const;

    void Configure(engine::SceneObject* bar, engine::TemplateRef itemPrefab, engine::Transform* itemsParent);

private:
    friend struct TablePresentationFields;
    engine::Handle<engine::SceneObject> _bar;
    engine::TemplateRef _requestBarItemPrefab;
    engine::TransformRef _itemsParent;
    std::map<const BarResource*, int> _requestedCounts;
    std::map<const BarResource*, engine::Handle<RequestBarItem>> _items;
};

class TableStateChanger : public engine::Component {
public:
    void OnStart() override;
    void ChangeState(bool isNormal);
    void Configure(std::vector<engine::Handle<engine::SceneObject>> normal,
                   std::vector<engine::Handle<engine::SceneObject>> broken);

private:
    friend struct TablePresentationFields;
    std::vector<engine::Handle<engine::SceneObject>> _normalStateObjectsList;
    std::vector<engine::Handle<engine::SceneObject>> _brokenStateObjectsList;
};

class TableRepairDisplay : public engine::Component {
public:
    void DisplayBox();
    void FillUpFiller(float amount);
    void CloseBox();
    bool BoxShown() const;
    float Fill() const;

    void Configure(engine::SceneObject* box, engine::ui::Image* filler);

private:
    friend struct TablePresentationFields;
    engine::Handle<engine::SceneObject> _displayBox;
    engine::Handle<engine::ui::Image> _filler;
};

}  // namespace barkeep
