/*
 * Runs the save passes of the registered manager. Each pass raises the upload event so that
 * subscribers push their state, clears the dirty flag, then has InternalSaveHandler write. The
 * autosave routine starts its writes in the background and sets _asyncSaving until they are
 * collected; the synchronous pass returns early on that flag, so callers that must not be skipped
 * go through WaitAndSave.
 */
#include "game/framework/save/SaveManager.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/SceneLoadNotice.h"

namespace barkeep {

engine::EventToken UploadNotification::Subscribe(std::function<void()> action) const {
    SaveManager* manager = SaveManager::Instance();
    if (!manager) {
        VaskelLogger::LogError("SaveManager.OnUpload: no SaveManager is registered yet; the subscription is ignored");
        return {};
    }
    return manager->_onUpload.Subscribe(std::move(action));
}

bool UploadNotification::Unsubscribe(engine::EventToken token) const {
    SaveManager* manager = SaveManager::Instance();
    return manager && manager->_onUpload.Unsubscribe(token);
}

void SaveManager::OnStart() {
    // _autoSave is read only here; changing it afterwards neither starts nor stops the loop.
    if (_autoSave) StartRoutine(AutoSaveLoop());
    _sceneLoadToken = BeforeSceneLoad().Subscribe(*this, [this] { OnBeforeSceneLoad(); });
}

void SaveManager::OnDestroy() {
    if (_sceneLoadToken) BeforeSceneLoad().Unsubscribe(_sceneLoadToken);
    _sceneLoadToken = {};
}

void SaveManager::OnApplicationPause(bool paused) {
    // The process may be killed at any moment once it is in the background: wait for the pass in
    // flight rather than skip, so what changed since it began is written too.
    if (paused) WaitAndSave();
}

void SaveManager::FinishAsyncSave() {
    if (!_asyncSaving) return;
    _asyncTask.Wait();
    // Collecting and clearing the flag here, without waiting for AutoSaveLoop to resume, is what
    // lets the following synchronous pass run: with _asyncSaving still set,
    // UploadDataAndSaveToStorage would return at once.
    InternalSaveHandler::CollectFinishedWrites();
    _asyncSaving = false;
}

void SaveManager::WaitAndSave() {
    FinishAsyncSave();
    UploadDataAndSaveToStorage();
}

void SaveManager::SaveBeforeQuit() {
    SaveManager* manager = Instance();
    if (!manager) {
        VaskelLogger::LogError("SaveManager.SaveBeforeQuit: no SaveManager is registered; nothing was saved");
        return;
    }
    manager->WaitAndSave();
}

engine::Routine SaveManager::AutoSaveLoop() {
    // Built once, so a running loop keeps its interval even if _saveIntervalSeconds changes later.
    _autoSaveInterval = engine::WaitRealSeconds{_saveIntervalSeconds};
    while (true) {
        co_await _autoSaveInterval;
        // With an interval of 1, a value uploaded 0.4 s into the wait is written about 0.6 s
        // later; a clean interval writes nothing and raises no event.
        if (!_dirty) continue;
        _asyncTask = UploadDataAndSaveToStorageAsync();
        _asyncSaving = true;
        if (!_asyncTask.IsDone()) co_await engine::WaitTask(_asyncTask);
        InternalSaveHandler::CollectFinishedWrites();
        _asyncSaving = false;
    }
}

void SaveManager::UploadDataAndSaveToStorage() {
    if (_asyncSaving) return;
    _onUpload.Raise();
    // Cleared after the event because handlers that call Upload set the flag again; clearing it
    // first would leave the manager dirty after each such pass.
    _dirty = false;
    InternalSaveHandler::SaveToStorage();
}

engine::platform::AsyncWriteTask SaveManager::UploadDataAndSaveToStorageAsync() {
    _onUpload.Raise();
    // Cleared before the writes start, so an Upload made while they run marks the manager dirty
    // again and the next interval picks it up.
    _dirty = false;
    return InternalSaveHandler::SaveToStorageAsync();
}

void SaveManager::RequestUpload() { _onUpload.Raise(); }

void SaveManager::Delete(std::string_view key, int databaseId) { InternalSaveHandler::Delete(key, databaseId); }

void SaveManager::MarkDirty() {
    if (SaveManager* manager = Instance()) manager->_dirty = true;
}

void SaveManager::ClearDirty() {
    if (SaveManager* manager = Instance()) manager->_dirty = false;
}

void SaveManager::ForceSave() {
    SaveManager* manager = Instance();
    if (!manager) {
        VaskelLogger::LogError("SaveManager.ForceSave: no SaveManager is registered; nothing was saved");
        return;
    }
    manager->UploadDataAndSaveToStorage();
}

void SaveManager::SetDefaultDatabase(int defaultDatabaseId) {
    // Saving comes first because OnUpload handlers that pass database -1 write to the current
    // default; after the switch the same calls would reach the new one.
    ForceSave();
    InternalSaveHandler::SetDefaultDatabase(defaultDatabaseId);
}

void SaveManager::ClearSaveData() { InternalSaveHandler::ClearSaveData(); }

struct SaveManagerFields {
    static void Describe(engine::ClassBuilder<SaveManager>& c) {
        c.Field("_autoSave", &SaveManager::_autoSave, false);
        c.Field("_saveIntervalSeconds", &SaveManager::_saveIntervalSeconds, 1.0f);
    }
};

namespace {
// The comma expression performs the registration during static initialization and yields true for
// the constant.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<SaveManager, engine::Component>("SaveManager", &SaveManagerFields::Describe), true);
}  // namespace

}  // namespace barkeep
