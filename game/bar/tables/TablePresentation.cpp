/*
 * Drives the objects that show a table's requests, condition and repair progress.
 * RequestBarForTable counts requests per drink and keeps the RequestBarItem it made for a drink,
 * hiding it at zero and showing it again on the next request instead of copying the template anew.
 * TableStateChanger switches two lists of objects against each other, and TableRepairDisplay
 * toggles a box and sets its fill. Scene references are resolved at each use, so a missing object
 * leaves its part undrawn while the counts go on. The end of the code registers the components
 * under their names.
 */
#include "game/bar/tables/TablePresentation.h"

#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "game/framework/resourceobjects/BarResource.h"

namespace barkeep {

// --- RequestBarItem -----------------------------------------------------------------------------

void RequestBarItem::SetUpItem(BarResource* resource, int count) {
    // A null resource is accepted: the icon then keeps its sprite, but the count is still written.
    _resource = resource;
    if (engine::ui::Image* icon = _icon.Get(); icon && resource) icon->SetSprite(resource->GetIcon(ResourceState::Full));
    UpdateItemCount(count);
}

void RequestBarItem::UpdateItemCount(int count) {
    // The text is kept here as well as in the label, so CountText() answers even when no label is
    // set.
    _shownText = "x" + std::to_string(count);
    if (engine::ui::Text* text = _countText.Get()) text->SetText(_shownText);
}

BarResource* RequestBarItem::Resource() const { return _resource.Get(); }

void RequestBarItem::Configure(engine::ui::Image* icon, engine::ui::Text* countText) {
    _icon = icon;
    _countText = countText;
}

// --- RequestBarForTable -------------------------------------------------------------------------

void RequestBarForTable::AddRequest(BarResource* drink) {
    if (!drink) {
        engine::Log::Error("RequestBarForTable: a request without a drink is ignored", this);
        return;
    }
    if (engine::SceneObject* bar = _bar.Get(); bar && !bar->ActiveSelf()) bar->SetActive(true);
    // A drink is in _requestedCounts only while at least one request for it is open. Two requests
    // for a new drink take the paths below in turn: the first stores 1 and shows "x1", the second
    // finds the entry and shows "x2".
    auto counted = _requestedCounts.find(drink);
    if (counted != _requestedCounts.end()) {
        ++counted->second;
        if (RequestBarItem* item = Item(drink)) item->UpdateItemCount(counted->second);
        return;
    }
    _requestedCounts[drink] = 1;
    // An item left hidden by RemoveRequest is reused. Its icon was set when it was made, so only
    // the count needs resetting.
    if (RequestBarItem* existing = Item(drink)) {
        existing->GetObject().SetActive(true);
        existing->UpdateItemCount(1);
        return;
    }
    // Reached when the drink has no living item: on its first request, or when an earlier item is
    // gone or could not be made.
    engine::SceneObject* copy = _requestBarItemPrefab ? engine::Instantiate(_requestBarItemPrefab, _itemsParent.Get())
                                                      : nullptr;
    RequestBarItem* item = copy ? copy->GetComponent<RequestBarItem>() : nullptr;
    if (!item) {
        engine::Log::Error("RequestBarForTable: the item template is missing or has no RequestBarItem; the request "
                           "is counted but not shown",
                           this);
        return;
    }
    item->SetUpItem(drink, 1);
    _items[drink] = item;
}

// Undoes one AddRequest. From a count of 2, the first call shows "x1"; the second erases the
// entry, hides the item and, if no other drink is counted, hides the bar.
void RequestBarForTable::RemoveRequest(BarResource* drink) {
    auto counted = _requestedCounts.find(drink);
    if (counted == _requestedCounts.end()) return;
    --counted->second;
    if (counted->second <= 0) {
        // Erasing the entry rather than leaving a 0 is what lets the empty() test below mean that
        // no request is open. The iterator is dead after this, so the item is looked up by drink.
        _requestedCounts.erase(counted);
        if (RequestBarItem* item = Item(drink)) item->GetObject().SetActive(false);
    } else if (RequestBarItem* item = Item(drink)) {
        item->UpdateItemCount(counted->second);
    }
    if (_requestedCounts.empty())
        if (engine::SceneObject* bar = _bar.Get()) bar->SetActive(false);
}

int RequestBarForTable::RequestedCount(const BarResource* drink) const {
    auto it = _requestedCounts.find(drink);
    return it == _requestedCounts.end() ? 0 : it->second;
}

// Gives null both for a drink that never had an item and for one whose item object is gone;
// callers must check. A hidden item is still returned.
RequestBarItem* RequestBarForTable::Item(const BarResource* drink) const {
    auto it = _items.find(drink);
    return it == _items.end() ? nullptr : it->second.Get();
}

bool RequestBarForTable::BarShown() const {
    const engine::SceneObject* bar = _bar.Get();
    return bar && bar->ActiveSelf();
}

void RequestBarForTable::Configure(engine::SceneObject* bar, engine::TemplateRef itemPrefab,
                                   engine::Transform* itemsParent) {
    _bar = bar;
    _requestBarItemPrefab = std::move(itemPrefab);
    _itemsParent = itemsParent;
}

// --- TableStateChanger --------------------------------------------------------------------------

void TableStateChanger::OnStart() { ChangeState(true); }

// The broken list is applied last, so an object placed in both lists ends up with the broken
// setting.
void TableStateChanger::ChangeState(bool isNormal) {
    for (const auto& h : _normalStateObjectsList)
        if (engine::SceneObject* o = h.Get()) o->SetActive(isNormal);
    for (const auto& h : _brokenStateObjectsList)
        if (engine::SceneObject* o = h.Get()) o->SetActive(!isNormal);
}

void TableStateChanger::Configure(std::vector<engine::Handle<engine::SceneObject>> normal,
                                  std::vector<engine::Handle<engine::SceneObject>> broken) {
    _normalStateObjectsList = std::move(normal);
    _brokenStateObjectsList = std::move(broken);
}

// --- TableRepairDisplay -------------------------------------------------------------------------

void TableRepairDisplay::DisplayBox() {
    if (engine::SceneObject* box = _displayBox.Get()) box->SetActive(true);
}

// The amount is passed on unchanged; this class does no clamping of its own.
void TableRepairDisplay::FillUpFiller(float amount) {
    if (engine::ui::Image* filler = _filler.Get()) filler->SetFillAmount(amount);
}

// The fill is not reset, so a box shown again starts with its last amount until FillUpFiller is
// called.
void TableRepairDisplay::CloseBox() {
    if (engine::SceneObject* box = _displayBox.Get()) box->SetActive(false);
}

bool TableRepairDisplay::BoxShown() const {
    const engine::SceneObject* box = _displayBox.Get();
    return box && box->ActiveSelf();
}

float TableRepairDisplay::Fill() const {
    const engine::ui::Image* filler = _filler.Get();
    return filler ? filler->FillAmount() : 0.0f;
}

void TableRepairDisplay::Configure(engine::SceneObject* box, engine::ui::Image* filler) {
    _displayBox = box;
    _filler = filler;
}

// A friend of the four classes, which lets it name their private members. Run-time state such as
// _requestedCounts and _items is not listed.
struct TablePresentationFields {
    static void Item(engine::ClassBuilder<RequestBarItem>& c) {
        c.Field("_icon", &RequestBarItem::_icon);
        c.Field("_countText", &RequestBarItem::_countText);
    }
    static void Bar(engine::ClassBuilder<RequestBarForTable>& c) {
        c.Field("_bar", &RequestBarForTable::_bar);
        c.Field("_requestBarItemPrefab", &RequestBarForTable::_requestBarItemPrefab);
        c.Field("_itemsParent", &RequestBarForTable::_itemsParent);
    }
    static void Changer(engine::ClassBuilder<TableStateChanger>& c) {
        c.Field("_normalStateObjectsList", &TableStateChanger::_normalStateObjectsList);
        c.Field("_brokenStateObjectsList", &TableStateChanger::_brokenStateObjectsList);
    }
    static void Repair(engine::ClassBuilder<TableRepairDisplay>& c) {
        c.Field("_displayBox", &TableRepairDisplay::_displayBox);
        c.Field("_filler", &TableRepairDisplay::_filler);
    }
};

namespace {
// The comma expression runs the registrations from left to right while statics are initialised;
// the final true only gives the constant a value.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<RequestBarItem, engine::Component>("RequestBarItem", &TablePresentationFields::Item),
     engine::Register<RequestBarForTable, engine::Component>("RequestBarForTable", &TablePresentationFields::Bar),
     engine::Register<TableStateChanger, engine::Component>("TableStateChanger", &TablePresentationFields::Changer),
     engine::Register<TableRepairDisplay, engine::Component>("TableRepairDisplay", &TablePresentationFields::Repair),
     true);
}  // namespace

}  // namespace barkeep
