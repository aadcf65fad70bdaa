#pragma once
// A level scene made in code over real save databases: the save handler and save manager of the
// first scene, then a level whose unlockable manager, scene objects loader and objects are created
// in one batch, as a scene load does. Level 1's database is the default one.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/SaveFixture.h"
#include "game/framework/boot/SceneObjectsLoader.h"
#include "game/framework/unlockables/UnlockableDatabase.h"
#include "game/framework/unlockables/UnlockableManager.h"
#include "game/framework/unlockables/UnlockableObject.h"

namespace unlockables_tests {

inline barkeep::UnlockableDataObject Entry(std::string guid, bool unlockedByDefault = false,
                                           std::vector<std::vector<std::string>> groups = {}) {
    barkeep::UnlockableDataObject entry;
    entry.Name = "Entry " + guid;
    entry.Guid = std::move(guid);
    entry.UnlockedByDefault = unlockedByDefault;
    entry.EventGroupId = "group-" + entry.Guid;
    for (auto& ids : groups) entry.Dependencies.push_back({std::move(ids)});
    return entry;
}

class UnlockablesTest : public framework_tests::SaveTest {
protected:
    std::unique_ptr<barkeep::UnlockableDatabase> database = std::make_unique<barkeep::UnlockableDatabase>();
    std::vector<engine::SceneObject*> pending;
    barkeep::UnlockableManager* manager = nullptr;

    // The first scene: save handler and save manager, level 1's database made the default.
    void Boot() {
        MakeHandler();
        MakeManager();
        barkeep::InternalSaveHandler::SetDefaultDatabase(1);
    }

    engine::SceneObject& Object(std::string name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.CreateObjectDeferred(
            std::move(name), parent ? &parent->GetTransform() : nullptr, world.ActiveSceneSlot());
        if (!parent) pending.push_back(&object);
        return object;
    }
    barkeep::UnlockableObject& Unlockable(std::string name, std::string id, engine::SceneObject* parent = nullptr) {
        auto& unlockable = Object(std::move(name), parent).AddComponent<barkeep::UnlockableObject>();
        unlockable.SetUnlockableId(std::move(id));
        return unlockable;
    }

    // Creates the level: manager and loader listed last, so only their orders put them first.
    barkeep::UnlockableManager& LoadLevel() {
        auto& created = Object("UnlockableManager").AddComponent<barkeep::UnlockableManager>();
        created.SetUnlockableDatabase(database.get());
        Object("SceneObjectsLoader").AddComponent<barkeep::SceneObjectsLoader>();
        world.RunCreationBatch(pending);
        pending.clear();
        manager = &created;
        return created;
    }

    // Saves as a scene load does, then throws the whole run away and boots again from the files.
    void SaveAndRestart() {
        barkeep::SaveManager::ForceSave();
        engine::platform::FlushAsyncWrites();
        world.DestroyAllObjects();
        manager = nullptr;
        barkeep::InternalSaveHandler::SetDefaultDatabase(0);
        Boot();
    }
};

}  // namespace unlockables_tests
