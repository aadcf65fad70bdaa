#pragma once
// The live state of the unlockables of a level and their prerequisite graph.
//
// A group is the AND of its member unlockables, a collection the OR of its groups; an empty group
// or collection is never unlocked. Each listens to its parts only while it is still locked and
// stops listening once it opens, so states only ever go from locked to unlocked, and opening one
// unlockable cascades synchronously through every group and collection that waited for it.
//
// Groups hold non-owning pointers to live objects; the manager owns all of them and drops every
// collection (ClearDependencies) before it drops the live objects.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace barkeep {

struct UnlockableDataObject;
class UnlockableGroupCollection;

class UnlockableLiveObject {
public:
    UnlockableLiveObject(const UnlockableDataObject& data, bool unlocked);
    ~UnlockableLiveObject();
    UnlockableLiveObject(const UnlockableLiveObject&) = delete;
    UnlockableLiveObject& operator=(const UnlockableLiveObject&) = delete;

    std::string Guid;
    std::string Name;
    std::string EventGroupId;

    bool IsUnlocked() const { return _isUnlocked; }
    // Raised once, when the object goes from locked to unlocked.
    engine::Event<>& Unlocked() { return _unlocked; }
    const UnlockableGroupCollection* Dependencies() const { return _dependencies.get(); }

    // Takes the prerequisites; a locked object opens now when they are already complete, otherwise
    // it follows them until they are.
    void AttachDependencies(std::unique_ptr<UnlockableGroupCollection> dependencies);
    // Locked -> unlocked (raising Unlocked); false when it already was.
    bool Unlock();
    void ClearDependencies();

private:
    void Reevaluate();
    void StopListening();

    bool _isUnlocked = false;
    engine::Event<> _unlocked;
    std::unique_ptr<UnlockableGroupCollection> _dependencies;
    engine::EventToken _dependenciesToken;
};

class UnlockableGroup {
public:
    explicit UnlockableGroup(std::vector<UnlockableLiveObject*> dependencies);
    ~UnlockableGroup();
    UnlockableGroup(const UnlockableGroup&) = delete;
    UnlockableGroup& operator=(const UnlockableGroup&) = delete;

    const std::vector<UnlockableLiveObject*>& Dependencies() const { return _dependencies; }
    bool Unlocked() const { return _unlocked; }
    engine::Event<>& UnlockEvent() { return _unlockEvent; }

private:
    bool Compute() const;
    void Reevaluate();
    void StopListening();

    std::vector<UnlockableLiveObject*> _dependencies;
    bool _unlocked = false;
    engine::Event<> _unlockEvent;
    std::vector<engine::EventToken> _tokens;  // index for index with _dependencies while listening
};

class UnlockableGroupCollection {
public:
    explicit UnlockableGroupCollection(std::vector<std::unique_ptr<UnlockableGroup>> dependencies);
    ~UnlockableGroupCollection();
    UnlockableGroupCollection(const UnlockableGroupCollection&) = delete;
    UnlockableGroupCollection& operator=(const UnlockableGroupCollection&) = delete;

    const std::vector<std::unique_ptr<UnlockableGroup>>& Dependencies() const { return _dependencies; }
    bool Unlocked() const { return _unlocked; }
    engine::Event<>& UnlockEvent() { return _unlockEvent; }

private:
    bool Compute() const;
    void Reevaluate();
    void StopListening();

    std::vector<std::unique_ptr<UnlockableGroup>> _dependencies;
    bool _unlocked = false;
    engine::Event<> _unlockEvent;
    std::vector<engine::EventToken> _tokens;
};

}  // namespace barkeep
