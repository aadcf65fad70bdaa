/*
 * Passes a component's requests on to the world reached through its scene object. The enabling and
 * routine calls leave the world alone when object_ is null, while GetTransform and GetWorld
 * dereference it unchecked and so need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/StructureVersion.h"

namespace engine {

Component::~Component() = default;

std::string Component::LogName() const { return object_ ? object_->Name() : std::string("(detached component)"); }

Transform& Component::GetTransform() const { return object_->GetTransform(); }
World& Component::GetWorld() const { return object_->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !dead_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Noted even for a detached or dead component, since the flag has already changed; only the
    // world's notification is skipped.
    NoteStructureChange();
    if (dead_ || !object_) return;
    object_->GetWorld().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start
    // routines.
    if (dead_ || !object_ || !object_->ActiveInHierarchy()) {
        Log::Error("cannot start a routine: the object '" + LogName() + "' is inactive", this);
        return {};
    }
    return object_->GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (object_) object_->GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (object_) object_->GetWorld().Routines().StopAllOwnedBy(*this);
}

}  // namespace engine
