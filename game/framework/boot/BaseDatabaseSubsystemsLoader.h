#pragma once
// Loads a designer list of database subsystems: when created it makes each one Download (in list
// order, each logged as "Downloaded <name>") and ties its Updated notification to SaveManager::MarkDirty (for good), then uploads them
// all on every SaveManager::OnUpload for as long as the loader lives.
//
// Every listed asset must implement IDatabaseSubsystem; one that does not is logged when the
// loader is created and skipped. ValidateSubsystemObject / GetErrorString check the list up front
// (content checks, tools).

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/boot/IDatabaseSubsystem.h"

namespace barkeep {

class BaseDatabaseSubsystemsLoader : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    virtual void UploadSubsystems();
    virtual void DownloadSubsystems();

    // True when every listed object implements IDatabaseSubsystem.
    bool ValidateSubsystemObject() const;
    // The names of the listed objects that do not, one per line, then a line end and
    // "can not be cast to IDatabaseSubsystem!".
    std::string GetErrorString() const;

    // For loaders set up in code (tests); content sets the list through the registry.
    void SetSubsystemObjects(std::vector<engine::Handle<engine::Asset>> objects) {
        _databaseSubsystemObjects = std::move(objects);
    }
    const std::vector<engine::Handle<engine::Asset>>& SubsystemObjects() const { return _databaseSubsystemObjects; }

protected:
    friend struct BaseDatabaseSubsystemsLoaderFields;
    // Abstract: only the global and scene loaders are placed.
    BaseDatabaseSubsystemsLoader() = default;

    // The listed object viewed as a subsystem; nullptr when it is gone or not one.
    IDatabaseSubsystem* SubsystemAt(size_t index) const;

    std::vector<engine::Handle<engine::Asset>> _databaseSubsystemObjects;
    // Element i is element i of the list when it implements the interface, else empty.
    std::vector<engine::Handle<engine::Asset>> _subsystems;
    engine::EventToken _uploadToken;
};

}  // namespace barkeep
