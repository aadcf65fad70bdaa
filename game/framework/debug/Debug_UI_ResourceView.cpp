/*
 * Turns one row's amount text into a change of one resource kind's amount. Initialize() fills the
 * field from the menu's saved texts; from OnStart() on, edits go the other way, into the menu's
 * SaveData under the kind's id. The add and remove buttons pass through FieldAmount(), which
 * rejects bad text, and then Change(), which clamps and writes. The menu, the kind and the widgets
 * are held through handles that are tested before use, so a partly set up row skips what it lacks.
 */
#include "game/framework/debug/Debug_UI_ResourceView.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextInput.h"
#include "game/framework/debug/Debug_UI_Menu.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

Resource* Debug_UI_ResourceView::GetResource() const { return _resource.Get(); }
engine::ui::TextInput* Debug_UI_ResourceView::AmountInput() const { return _amountInput.Get(); }

void Debug_UI_ResourceView::SetWidgets(engine::ui::Image* resourceIcon, engine::ui::TextInput* amountInput) {
    _resourceIcon = resourceIcon;
    _amountInput = amountInput;
}

void Debug_UI_ResourceView::Initialize(Resource* resource, Debug_UI_Menu* debugMenu) {
    _resource = resource;
    _debugMenu = debugMenu;
    // Without a kind there is neither an id to look up nor an icon to show, so the field keeps the
    // text it has.
    if (!resource) return;
    if (engine::ui::TextInput* input = _amountInput.Get(); input && debugMenu) {
        const auto& amounts = debugMenu->SaveData.ResourcesAddAmounts;
        // Set without notifying, so that filling in the saved text does not count as an edit and
        // save the menu again.
        if (auto it = amounts.find(resource->Id()); it != amounts.end()) input->SetTextWithoutNotify(it->second);
    }
    if (engine::ui::Image* icon = _resourceIcon.Get()) icon->SetSprite(resource->Icon());
}

void Debug_UI_ResourceView::OnStart() {
    engine::ui::TextInput* input = _amountInput.Get();
    if (!input) {
        VaskelLogger::LogError("Debug_UI_ResourceView: no amount field is set", this);
        return;
    }
    // Kept apart from _amountInput, so that OnDestroy() unsubscribes from the field that was
    // subscribed to even if SetWidgets() has replaced it since.
    _subscribedInput = input;
    _inputToken = input->OnValueChanged().Subscribe(*this, [this](const std::string& text) { OnAmountTextChanged(text); });
}

void Debug_UI_ResourceView::OnDestroy() {
    if (engine::ui::TextInput* input = _subscribedInput.Get()) input->OnValueChanged().Unsubscribe(_inputToken);
    _subscribedInput = {};
}

void Debug_UI_ResourceView::OnAmountTextChanged(const std::string& text) {
    Debug_UI_Menu* menu = _debugMenu.Get();
    const Resource* resource = _resource.Get();
    if (!menu || !resource) return;
    // Stored as typed, valid or not; the text is judged only when a button needs a number.
    menu->SaveData.ResourcesAddAmounts[resource->Id()] = text;
    menu->Save();
}

std::optional<int> Debug_UI_ResourceView::FieldAmount() const {
    const engine::ui::TextInput* input = _amountInput.Get();
    if (!input) return std::nullopt;
    const std::string& text = input->GetText();
    int amount = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, amount);
    // The whole text must be consumed: "12a" stops at the 'a', while "+5", " 5" and numbers beyond
    // int fail outright. "-5" is accepted.
    if (text.empty() || ec != std::errc() || ptr != end) {
        VaskelLogger::LogWarning("Debug menu: '" + text + "' is not a whole number; the wallet is not changed", this);
        return std::nullopt;
    }
    return amount;
}

void Debug_UI_ResourceView::Change(long long delta) {
    Resource* resource = _resource.Get();
    if (!resource) {
        VaskelLogger::LogError("Debug_UI_ResourceView: no resource kind is set", this);
        return;
    }
    // Adding in long long keeps the sum from overflowing int before the clamp: an amount of 30
    // with a delta of -100 gives -70, which is stored as 0.
    const long long next = std::clamp(static_cast<long long>(resource->Amount()) + delta, 0LL,
                                      static_cast<long long>(INT_MAX));
    resource->SetAmount(static_cast<int>(next));
    VaskelLogger::LogMessage("Debug menu: " + resource->Id() + " is " + std::to_string(next) + " now", this);
}

void Debug_UI_ResourceView::AddResource() {
    if (std::optional<int> amount = FieldAmount()) Change(*amount);
}

void Debug_UI_ResourceView::RemoveResource() {
    // Widened before negating, because the negative of INT_MIN does not fit an int.
    if (std::optional<int> amount = FieldAmount()) Change(-static_cast<long long>(*amount));
}

void Debug_UI_ResourceView::NullifyResourceAmount() {
    // Does not read the field, so it works whatever the text is.
    if (const Resource* resource = _resource.Get()) Change(-static_cast<long long>(resource->Amount()));
}

struct Debug_UI_ResourceViewFields {
    static void Describe(engine::ClassBuilder<Debug_UI_ResourceView>& c) {
        c.Field("_resourceIcon", &Debug_UI_ResourceView::_resourceIcon);
        c.Field("_amountInput", &Debug_UI_ResourceView::_amountInput);
        c.Field("_resource", &Debug_UI_ResourceView::_resource);
        c.Field("_debugMenu", &Debug_UI_ResourceView::_debugMenu);
        c.Method("AddResource", &Debug_UI_ResourceView::AddResource);
        c.Method("RemoveResource", &Debug_UI_ResourceView::RemoveResource);
        c.Method("NullifyResourceAmount", &Debug_UI_ResourceView::NullifyResourceAmount);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Debug_UI_ResourceView, engine::Component>("Debug_UI_ResourceView",
                                                                &Debug_UI_ResourceViewFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
