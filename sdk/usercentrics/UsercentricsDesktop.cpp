/*
 * Decides where the consent records of a run come from. Initialize loads the stored answers; if
 * there are none, ShowFirstLayer either puts up the dialog and saves what it returns, or hands
 * back refusals at once. Both ways end in one call of onDismiss, so the caller can wait for that
 * alone.
 */
#include "sdk/usercentrics/UsercentricsDesktop.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/serialize/Instantiate.h"
#include "sdk/usercentrics/ConsentScreen.h"

namespace Olvar::TarvoSDK::Runtime::Usercentrics_ {

void UsercentricsDesktop::Initialize() {
    stored_ = store_.Load();
    // A new id is made for a first run or an empty stored id. It reaches the disk only with the
    // dialog's answers, so a run that cannot ask gets a different id each time.
    controllerId_ = stored_ && !stored_->controllerId.empty() ? stored_->controllerId : NewControllerId();
}

std::vector<ConsentRecord> UsercentricsDesktop::NoConsent(const std::vector<ConsentService>& services) {
    std::vector<ConsentRecord> records;
    // The status is the essential flag itself: an essential service comes out true, any other
    // false.
    for (const ConsentService& s : services) records.push_back({s.TemplateId, s.DataProcessor, s.IsEssential, s.Version, s.IsEssential});
    return records;
}

void UsercentricsDesktop::ShowFirstLayer(engine::Transform& parent, const engine::TemplateRef& screen,
                                         const std::vector<ConsentService>& services, bool canAsk, Dismissed onDismiss) {
    if (!canAsk) {
        engine::Log::Message(
            "Usercentrics: no stored consent and nobody to ask in this run (headless or autoplay): every service "
            "runs without consent; the consent screen asks in the next run with a window");
        onDismiss(NoConsent(services));
        return;
    }
    engine::SceneObject* copy = screen ? engine::Instantiate(screen, &parent) : nullptr;
    ConsentScreen* view = copy ? copy->GetComponentInChildren<ConsentScreen>() : nullptr;
    if (!view) {
        engine::Log::Error("Usercentrics: the consent screen '" + screen.Path() +
                           "' cannot be shown; every service runs without consent in this run");
        // A copy without a ConsentScreen in it is of no use, so it is removed before the run goes
        // on.
        if (copy) engine::World::Current().Destroy(*copy);
        onDismiss(NoConsent(services));
        return;
    }
    screenObject_ = engine::Handle<engine::SceneObject>(copy);
    view->Show(services, [this, onDismiss = std::move(onDismiss)](std::vector<ConsentRecord> records) {
        // The records are copied here because they are moved on to the caller below.
        StoredConsent answers{controllerId_, false, records};
        // If saving fails, stored_ stays empty but the caller still gets the answers, so they hold
        // for this run and the next start asks again.
        if (store_.Save(answers)) stored_ = answers;
        if (engine::SceneObject* object = screenObject_.Get()) engine::World::Current().Destroy(*object);
        onDismiss(std::move(records));
    });
}

}  // namespace Olvar::TarvoSDK::Runtime::Usercentrics_
