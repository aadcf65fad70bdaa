/*
 * Turns a list of services into rows of switches, and one button press into a list of records.
 * Show fills the rows and keeps the services and the callback; the three button methods differ
 * only in the rule they hand to Finish, which builds the records and passes them on. Show has to
 * come first, because Finish works from what it kept.
 */
#include "sdk/usercentrics/ConsentScreen.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Olvar::TarvoSDK::Runtime::Usercentrics_ {

void ConsentScreen::Show(std::vector<ConsentService> services, Answer onDismiss) {
    services_ = std::move(services);
    onDismiss_ = std::move(onDismiss);
    answered_ = false;
    // A row needs both a switch and a label: six switches and five labels make five rows, and a
    // sixth service is then dropped and gets no record.
    const std::size_t rows = std::min(_serviceToggles.size(), _serviceLabels.size());
    if (services_.size() > rows) services_.resize(rows);  // the screen asks about what it can show
    for (std::size_t i = 0; i < rows; ++i) {
        engine::ui::Toggle* toggle = _serviceToggles[i].Get();
        engine::ui::Text* label = _serviceLabels[i].Get();
        const bool used = i < services_.size();
        if (toggle) {
            toggle->GetObject().SetActive(used);
            if (used) {
                toggle->SetIsOnWithoutNotify(services_[i].IsEssential);
                toggle->SetInteractable(!services_[i].IsEssential);
            }
        }
        if (label) {
            label->GetObject().SetActive(used);
            if (used) label->SetText(services_[i].DataProcessor + (services_[i].IsEssential ? " (essential)" : ""));
        }
    }
}

void ConsentScreen::Finish(const std::function<bool(std::size_t)>& status) {
    if (answered_) return;
    // Set before the callback runs, so a second press, or one made from inside the callback, does
    // nothing until Show is called again.
    answered_ = true;
    std::vector<ConsentRecord> records;
    for (std::size_t i = 0; i < services_.size(); ++i) {
        const ConsentService& s = services_[i];
        // An essential service is recorded as on without asking the rule, so DenyAll still leaves
        // it true.
        records.push_back({s.TemplateId, s.DataProcessor, s.IsEssential || status(i), s.Version, s.IsEssential});
    }
    if (onDismiss_) onDismiss_(std::move(records));
}

void ConsentScreen::AcceptAll() {
    Finish([](std::size_t) { return true; });
}

void ConsentScreen::DenyAll() {
    Finish([](std::size_t) { return false; });
}

void ConsentScreen::SaveChoices() {
    Finish([this](std::size_t i) {
        // A service whose switch is missing counts as refused.
        const engine::ui::Toggle* toggle = i < _serviceToggles.size() ? _serviceToggles[i].Get() : nullptr;
        return toggle && toggle->IsOn();
    });
}

struct ConsentScreenFields {
    static void Fields(engine::ClassBuilder<ConsentScreen>& c) {
        c.Field("_serviceToggles", &ConsentScreen::_serviceToggles);
        c.Field("_serviceLabels", &ConsentScreen::_serviceLabels);
        c.Method("AcceptAll", &ConsentScreen::AcceptAll);
        c.Method("DenyAll", &ConsentScreen::DenyAll);
        c.Method("SaveChoices", &ConsentScreen::SaveChoices);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ConsentScreen, engine::Component>("ConsentScreen", &ConsentScreenFields::Fields), true);
}  // namespace

}  // namespace Olvar::TarvoSDK::Runtime::Usercentrics_
