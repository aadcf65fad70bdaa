#pragma once
// The one entry point for persisted state. Owners either Upload on every change or subscribe to
// OnUpload, which is raised before every write so they can push their state first.
//
// Saves happen: every `_saveIntervalSeconds` real seconds while something is dirty (autosave,
// asynchronous, keeps running at time scale 0) when `_autoSave` is set; synchronously when the
// application is paused, before every scene load (BeforeSceneLoad, or OnBeforeSceneLoad called
// directly) and on ForceSave. A synchronous pass is skipped while an asynchronous one is in flight,
// except when the application is paused and when the game quits (SaveBeforeQuit): those wait for
// the pass in flight and then write what is still dirty, so the last progress is never lost.
// Execution order -210: after the save handler, before the other singletons.

#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/AsyncWrite.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class SaveManager;

// SaveManager::OnUpload: subscribing needs a registered save manager (logged otherwise);
// unsubscribing when none is registered does nothing.
class UploadNotification {
public:
    engine::EventToken Subscribe(std::function<void()> action) const;
    template <class C>
    engine::EventToken Subscribe(C* object, void (C::*member)()) const;
    bool Unsubscribe(engine::EventToken token) const;
    template <class C>
    bool Unsubscribe(C* object, void (C::*member)()) const;
};

class SaveManager : public Singleton<SaveManager> {
public:
    static constexpr UploadNotification OnUpload{};

    int ExecutionOrder() const override { return -210; }
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- process-wide operations (databaseId -1: the current default database) -------------------
    template <class T>
    static void Upload(std::string_view key, const T& saveObject, int databaseId = -1) {
        MarkDirty();
        InternalSaveHandler::Upload(key, saveObject, databaseId);
    }
    template <class T>
    static T Download(std::string_view key, int databaseId = -1) {
        return InternalSaveHandler::Download<T>(key, databaseId);
    }
    template <class T>
    static bool TryDownload(std::string_view key, T& value, int databaseId = -1) {
        return InternalSaveHandler::TryDownload(key, value, databaseId);
    }
    // Does not make the save manager dirty.
    static void Delete(std::string_view key, int databaseId = -1);
    // Keeps a copy of the database before an owner replaces a value it could not use as stored.
    static void KeepUnreadableCopy(std::string_view key, int databaseId = -1) {
        InternalSaveHandler::KeepUnreadableCopy(key, databaseId);
    }
    static void MarkDirty();
    static void ClearDirty();
    // The synchronous save pass on the registered instance (logged when there is none).
    static void ForceSave();
    // Waits for an asynchronous pass in flight, then runs the synchronous pass (logged when there is
    // no save manager). For the last save before the process goes.
    static void SaveBeforeQuit();
    // Saves synchronously, then switches the default database.
    static void SetDefaultDatabase(int defaultDatabaseId);
    static void ClearSaveData();

    // --- instance operations --------------------------------------------------------------------
    // Skipped while an asynchronous pass is in flight; otherwise raises OnUpload, clears the dirty
    // flag and writes every dirty database now.
    void UploadDataAndSaveToStorage();
    // Raises OnUpload, clears the dirty flag and starts the background writes.
    engine::platform::AsyncWriteTask UploadDataAndSaveToStorageAsync();
    void RequestUpload();
    // The scene loader calls this (through BeforeSceneLoad) before it starts a load.
    void OnBeforeSceneLoad() { UploadDataAndSaveToStorage(); }

    void SetDirty(bool dirty) { _dirty = dirty; }
    bool IsDirty() const { return _dirty; }
    bool IsAsyncSaving() const { return _asyncSaving; }

    // Designer data, also settable from code before the manager starts.
    void SetAutoSave(bool autoSave) { _autoSave = autoSave; }
    void SetSaveIntervalSeconds(float seconds) { _saveIntervalSeconds = seconds; }

private:
    friend class UploadNotification;
    friend struct SaveManagerFields;
    engine::Routine AutoSaveLoop();
    // Blocks until the asynchronous pass in flight, if any, has written its files.
    void FinishAsyncSave();
    void WaitAndSave();

    bool _autoSave = false;
    float _saveIntervalSeconds = 1.0f;
    bool _dirty = false;
    bool _asyncSaving = false;
    engine::platform::AsyncWriteTask _asyncTask;
    engine::WaitRealSeconds _autoSaveInterval;
    engine::Event<> _onUpload;
    engine::EventToken _sceneLoadToken;
};

template <class C>
engine::EventToken UploadNotification::Subscribe(C* object, void (C::*member)()) const {
    SaveManager* manager = SaveManager::Instance();
    if (!manager) return Subscribe(std::function<void()>{});  // logs
    return manager->_onUpload.Subscribe(object, member);
}

template <class C>
bool UploadNotification::Unsubscribe(C* object, void (C::*member)()) const {
    SaveManager* manager = SaveManager::Instance();
    return manager && manager->_onUpload.Unsubscribe(object, member);
}

}  // namespace barkeep
