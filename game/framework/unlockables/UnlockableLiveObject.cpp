/*
 * Runs the unlock cascade. Unlock raises the object's event, which makes waiting groups recompute;
 * a group that completes raises its own event to its collection, and the collection in turn makes
 * its owner call Unlock. Each step sets its flag before raising, so a circular dependency ends at
 * the first part that is already open. Parts compute their state once on construction, without
 * raising, and subscribe only if still locked.
 */
#include "game/framework/unlockables/UnlockableLiveObject.h"

#include "game/framework/unlockables/UnlockableDatabase.h"

namespace barkeep {

// --- live object -------------------------------------------------------------------------------

UnlockableLiveObject::UnlockableLiveObject(const UnlockableDataObject& data, bool unlocked)
    : Guid(data.Guid), Name(data.Name), EventGroupId(data.EventGroupId), _isUnlocked(unlocked) {}

UnlockableLiveObject::~UnlockableLiveObject() { ClearDependencies(); }

// The old collection must be unsubscribed while it is still held, since the token belongs to its
// event.
void UnlockableLiveObject::AttachDependencies(std::unique_ptr<UnlockableGroupCollection> dependencies) {
    StopListening();
    _dependencies = std::move(dependencies);
    if (_isUnlocked || !_dependencies) return;
    // A collection that was complete when built never raises its event, so its state has to be
    // checked directly before subscribing.
    Reevaluate();
    if (!_isUnlocked) _dependenciesToken = _dependencies->UnlockEvent().Subscribe([this] { Reevaluate(); });
}

bool UnlockableLiveObject::Unlock() {
    if (_isUnlocked) return false;
    // Set before the raise, so a listener that calls Unlock again gets false and the event is not
    // raised twice.
    _isUnlocked = true;
    StopListening();
    _unlocked.Raise();
    return true;
}

// Resetting destroys the groups, which unsubscribe from their members, so the live objects they
// point to must still exist here.
void UnlockableLiveObject::ClearDependencies() {
    StopListening();
    _dependencies.reset();
}

void UnlockableLiveObject::Reevaluate() {
    if (_isUnlocked || !_dependencies || !_dependencies->Unlocked()) return;
    Unlock();
}

void UnlockableLiveObject::StopListening() {
    if (_dependenciesToken && _dependencies) _dependencies->UnlockEvent().Unsubscribe(_dependenciesToken);
    _dependenciesToken = {};
}

// --- group: AND of its members ------------------------------------------------------------------

UnlockableGroup::UnlockableGroup(std::vector<UnlockableLiveObject*> dependencies)
    : _dependencies(std::move(dependencies)) {
    // Member pointers must not be null, as they are dereferenced without a check. With A open and
    // B locked, the group subscribes to both and opens when B does.
    _unlocked = Compute();
    if (_unlocked) return;
    _tokens.reserve(_dependencies.size());
    for (UnlockableLiveObject* member : _dependencies)
        _tokens.push_back(member->Unlocked().Subscribe([this] { Reevaluate(); }));
}

UnlockableGroup::~UnlockableGroup() { StopListening(); }

bool UnlockableGroup::Compute() const {
    // Without this test the loop would find no locked member and report an empty group as
    // complete.
    if (_dependencies.empty()) return false;
    for (const UnlockableLiveObject* member : _dependencies)
        if (!member->IsUnlocked()) return false;
    return true;
}

void UnlockableGroup::Reevaluate() {
    if (_unlocked || !Compute()) return;
    _unlocked = true;
    StopListening();
    _unlockEvent.Raise();
}

// Tokens pair with members by index, so _dependencies must not change while listening. Clearing
// the tokens makes a second call, such as the one from the destructor, do nothing.
void UnlockableGroup::StopListening() {
    for (size_t i = 0; i < _tokens.size(); ++i) _dependencies[i]->Unlocked().Unsubscribe(_tokens[i]);
    _tokens.clear();
}

// --- collection: OR of its groups ---------------------------------------------------------------

UnlockableGroupCollection::UnlockableGroupCollection(std::vector<std::unique_ptr<UnlockableGroup>> dependencies)
    : _dependencies(std::move(dependencies)) {
    _unlocked = Compute();
    if (_unlocked) return;
    _tokens.reserve(_dependencies.size());
    for (const std::unique_ptr<UnlockableGroup>& group : _dependencies)
        _tokens.push_back(group->UnlockEvent().Subscribe([this] { Reevaluate(); }));
}

UnlockableGroupCollection::~UnlockableGroupCollection() { StopListening(); }

// One open group is enough; with no groups the loop falls through to false.
bool UnlockableGroupCollection::Compute() const {
    for (const std::unique_ptr<UnlockableGroup>& group : _dependencies)
        if (group->Unlocked()) return true;
    return false;
}

// The first group to complete opens the collection, and the others are then no longer followed.
void UnlockableGroupCollection::Reevaluate() {
    if (_unlocked || !Compute()) return;
    _unlocked = true;
    StopListening();
    _unlockEvent.Raise();
}

void UnlockableGroupCollection::StopListening() {
    for (size_t i = 0; i < _tokens.size(); ++i) _dependencies[i]->UnlockEvent().Unsubscribe(_tokens[i]);
    _tokens.clear();
}

}  // namespace barkeep
