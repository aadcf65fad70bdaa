/*
 * Connects saved data to the assets that hold it. Creation filters the designer list into a
 * parallel list of usable handles, downloads through it, and only then subscribes to the save
 * manager's upload event. From there a change in a subsystem marks the save dirty, and an upload
 * request makes each usable subsystem write itself back.
 */
#include "game/framework/boot/BaseDatabaseSubsystemsLoader.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/boot/DatabaseSubsystemsLoaders.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

void BaseDatabaseSubsystemsLoader::OnCreate() {
    _subsystems.clear();
    _subsystems.reserve(_databaseSubsystemObjects.size());
    for (const engine::Handle<engine::Asset>& object : _databaseSubsystemObjects) {
        engine::Asset* asset = object.Get();
        // The cast of a null pointer gives null, so a missing asset also counts as no subsystem
        // and gets its own message below.
        const bool isSubsystem = dynamic_cast<IDatabaseSubsystem*>(asset) != nullptr;
        if (asset && !isSubsystem) {
            VaskelLogger::LogError(asset->Name() + " can not be cast to IDatabaseSubsystem!", this);
        } else if (!asset) {
            VaskelLogger::LogError("A listed database subsystem is missing", this);
        }
        // An empty handle keeps the place of a rejected object, so indexes match the designer
        // list: with entries A, bad, C the result is A, empty, C, and SubsystemAt(1) returns
        // nullptr.
        _subsystems.push_back(isSubsystem ? object : engine::Handle<engine::Asset>{});
    }
    DownloadSubsystems();
    _uploadToken = SaveManager::OnUpload.Subscribe(this, &BaseDatabaseSubsystemsLoader::UploadSubsystems);
}

// Must drop the subscription, since the event would otherwise call into a destroyed loader.
// Clearing the token makes a repeated call do nothing.
void BaseDatabaseSubsystemsLoader::OnDestroy() {
    if (_uploadToken) SaveManager::OnUpload.Unsubscribe(_uploadToken);
    _uploadToken = {};
}

IDatabaseSubsystem* BaseDatabaseSubsystemsLoader::SubsystemAt(size_t index) const {
    return index < _subsystems.size() ? dynamic_cast<IDatabaseSubsystem*>(_subsystems[index].Get()) : nullptr;
}

void BaseDatabaseSubsystemsLoader::UploadSubsystems() {
    for (size_t i = 0; i < _subsystems.size(); ++i)
        if (IDatabaseSubsystem* subsystem = SubsystemAt(i)) subsystem->Upload();
}

void BaseDatabaseSubsystemsLoader::DownloadSubsystems() {
    for (size_t i = 0; i < _subsystems.size(); ++i) {
        IDatabaseSubsystem* subsystem = SubsystemAt(i);
        if (!subsystem) continue;
        subsystem->Download();
        VaskelLogger::LogMessage("Downloaded " + _subsystems[i]->Name(), this);
        // Subscribed after Download, so a notification raised by this first load does not mark the
        // save dirty through this handler. The lambda captures nothing, so it can outlive the
        // loader.
        subsystem->Updated().Subscribe([] { SaveManager::MarkDirty(); });
    }
}

// An empty list passes; a missing object fails, because its cast gives null.
bool BaseDatabaseSubsystemsLoader::ValidateSubsystemObject() const {
    for (const engine::Handle<engine::Asset>& object : _databaseSubsystemObjects)
        if (!dynamic_cast<IDatabaseSubsystem*>(object.Get())) return false;
    return true;
}

std::string BaseDatabaseSubsystemsLoader::GetErrorString() const {
    std::string text;
    for (const engine::Handle<engine::Asset>& object : _databaseSubsystemObjects) {
        const engine::Asset* asset = object.Get();
        if (asset && !dynamic_cast<const IDatabaseSubsystem*>(asset)) text += asset->Name() + "\n";
    }
    return text + "\ncan not be cast to IDatabaseSubsystem!";
}

struct BaseDatabaseSubsystemsLoaderFields {
    static void Describe(engine::ClassBuilder<BaseDatabaseSubsystemsLoader>& c) {
        c.Field("_databaseSubsystemObjects", &BaseDatabaseSubsystemsLoader::_databaseSubsystemObjects);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<BaseDatabaseSubsystemsLoader, engine::Component>("BaseDatabaseSubsystemsLoader",
                                                                       &BaseDatabaseSubsystemsLoaderFields::Describe),
     engine::Register<GlobalDatabaseSubsystemsLoader, BaseDatabaseSubsystemsLoader>("GlobalDatabaseSubsystemsLoader"),
     engine::Register<SceneDatabaseSubsystemsLoader, BaseDatabaseSubsystemsLoader>("SceneDatabaseSubsystemsLoader"),
     true);
}  // namespace

}  // namespace barkeep
