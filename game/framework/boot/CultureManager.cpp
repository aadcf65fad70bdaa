/*
 * Two components that make en-US the process default, one when created and the other when started;
 * each also keeps a copy, and repeating the call changes nothing further.
 */
#include "game/framework/boot/CultureManager.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void CultureManager::OnCreate() {
    _culture = CultureInfo::EnUs();
    CultureInfo::SetDefaultCulture(*_culture);
}

void CultureInfoInitializer::OnStart() {
    _culture = CultureInfo::EnUs();
    CultureInfo::SetDefaultCulture(*_culture);
}

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<CultureManager, engine::Component>("CultureManager"),
     engine::Register<CultureInfoInitializer, engine::Component>("CultureInfoInitializer"), true);
}  // namespace

}  // namespace barkeep
