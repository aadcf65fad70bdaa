/*
 * Holds the process-wide list of save databases and forwards numbered calls to the right one.
 * OnCreate reads the identifier list, settles the version code and only then loads a connection
 * for each identifier, so a database's number is its position in that list. The connections and
 * identifiers are static, which lets callers use the static methods without an instance. Reads and
 * writes go through Connection, while deleting files works from the identifiers alone.
 */
#include "game/framework/save/InternalSaveHandler.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"
#include "engine/platform/Preferences.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

// OnCreate does not reset this, so a default chosen earlier still applies after the databases are
// reloaded.
int InternalSaveHandler::_defaultDbId = 0;
std::vector<DbConnection> InternalSaveHandler::_connections;
std::vector<std::string> InternalSaveHandler::_identifiers;

void InternalSaveHandler::OnCreate() {
    _connections.clear();
    Singleton<InternalSaveHandler>::OnCreate();
    // The steps below run for a duplicate too: it reloads every database from disk.
    _identifiers.clear();
    if (const DatabaseIdsSO* ids = _databaseIds.Get()) {
        _identifiers = ids->GetEveryId();
    } else {
        VaskelLogger::LogError("InternalSaveHandler has no DatabaseIdsSO; there are no save databases", this);
    }
    // Needs _identifiers filled and must come before the loading loop: it may delete the files,
    // and a database loaded earlier would still hold the old data in memory.
    CheckVersionCode();
    // Filled locally and moved in at the end, so Connection finds no database until every one is
    // loaded.
    std::vector<DbConnection> connections;
    connections.reserve(_identifiers.size());
    for (const std::string& id : _identifiers) connections.push_back(DbConnection::Create(GetDatabasePath(id)));
    _connections = std::move(connections);
}

void InternalSaveHandler::CheckVersionCode() {
    engine::platform::Preferences preferences;
    const std::optional<std::string> stored = preferences.GetString(DB_VERSION_CODE_KEY);
    if (stored && *stored == _dbVersionCode) return;
    preferences.SetString(DB_VERSION_CODE_KEY, _dbVersionCode);
    if (!stored) {
        // No code at all: a first start, or preferences that were lost or damaged. Only a code
        // that really differs says the saves are from an incompatible build.
        if (AnyDatabaseFileExists()) {
            VaskelLogger::LogError(std::string("The preferences hold no save version code (\"") +
                                       std::string(DB_VERSION_CODE_KEY) +
                                       "\"), but save databases exist; they are kept and the code is stored again",
                                   this);
        }
        return;
    }
    // Reached only when a code was stored and differs, for example "3" stored and "4" configured.
    // No connection is loaded yet, so deleting the files is enough.
    ClearSaveData();
}

bool InternalSaveHandler::AnyDatabaseFileExists() {
    for (const std::string& id : _identifiers) {
        const std::string path = GetDatabasePath(id);
        // A backup alone counts too, because loading can restore a database from it.
        if (engine::platform::File::Exists(path) || engine::platform::File::Exists(engine::platform::File::BackupPath(path)))
            return true;
    }
    return false;
}

// With two databases and default 0, -1 gives the first, 1 the second, and 2 is logged and gives
// nullptr. A negative default fails the range check as well. The pointer goes into _connections,
// so don't keep it across OnCreate.
DbConnection* InternalSaveHandler::Connection(int databaseId) {
    const int id = databaseId < 0 ? _defaultDbId : databaseId;
    if (id >= 0 && static_cast<size_t>(id) < _connections.size()) return &_connections[static_cast<size_t>(id)];
    VaskelLogger::LogError("Save database " + std::to_string(id) + " does not exist (" +
                           std::to_string(_connections.size()) + " databases are loaded)");
    return nullptr;
}

void InternalSaveHandler::Delete(std::string_view key, int databaseId) {
    if (DbConnection* db = Connection(databaseId)) db->Delete(key);
}

void InternalSaveHandler::KeepUnreadableCopy(std::string_view key, int databaseId) {
    if (const DbConnection* db = Connection(databaseId)) db->KeepUnreadableCopy(key);
}

void InternalSaveHandler::SaveToStorage() {
    for (DbConnection& db : _connections) db.SaveToStorage();
}

engine::platform::AsyncWriteTask InternalSaveHandler::SaveToStorageAsync() {
    std::vector<engine::platform::AsyncWriteTask> tasks;
    // Clean databases add a task that is already done, so the combined task needs no special case
    // for them.
    for (DbConnection& db : _connections) tasks.push_back(db.SaveToStorageAsync());
    return engine::platform::AsyncWriteTask::WhenAll(std::move(tasks));
}

void InternalSaveHandler::CollectFinishedWrites() {
    for (DbConnection& db : _connections) db.CollectFinishedWrite();
}

void InternalSaveHandler::ClearSaveData() {
    // Uses the identifiers, not the connections, so it also works from CheckVersionCode while no
    // connection exists.
    for (const std::string& id : _identifiers) DbConnection::DeleteFiles(GetDatabasePath(id));
}

void InternalSaveHandler::SetDefaultDatabase(int databaseId) { _defaultDbId = databaseId; }

std::string InternalSaveHandler::GetDatabasePath(std::string_view identifier) {
    return engine::platform::Path::Combine(engine::platform::PersistentDataPath(), identifier);
}

struct InternalSaveHandlerFields {
    static void Describe(engine::ClassBuilder<InternalSaveHandler>& c) {
        c.Field("_databaseIds", &InternalSaveHandler::_databaseIds);
        c.Field("_dbVersionCode", &InternalSaveHandler::_dbVersionCode);
    }
};

namespace {
// The comma expression runs the registration during static initialisation and then yields true for
// the constant.
[[maybe_unused]] const bool kRegistered = (engine::Register<InternalSaveHandler, engine::Component>(
                                               "InternalSaveHandler", &InternalSaveHandlerFields::Describe),
                                           true);
}  // namespace

}  // namespace barkeep
