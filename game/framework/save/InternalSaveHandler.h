#pragma once
// The save databases of the game: one DbConnection per identifier of the DatabaseIdsSO list,
// addressed by database number (a negative number means the current default database, a
// process-wide number that starts at 0).
//
// On creation (execution order -220, before the save manager), even for a duplicate instance:
// the connections are dropped, the singleton registration runs, the version code is checked
// against the preferences key "f_dbVersionCode" (a different code is stored and every database
// file is deleted; an absent code, as after lost or damaged preferences, is stored and deletes
// nothing, logged when databases exist), and then every database is loaded.
//
// Game code goes through SaveManager, which forwards here. A database number outside the list
// (or any call before a handler was created) is logged as an error and does nothing / reads the
// default.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/platform/AsyncWrite.h"
#include "game/framework/save/DatabaseIdsSO.h"
#include "game/framework/save/DbConnection.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class InternalSaveHandler : public Singleton<InternalSaveHandler> {
public:
    static constexpr std::string_view DB_VERSION_CODE_KEY = "f_dbVersionCode";

    int ExecutionOrder() const override { return -220; }
    void OnCreate() override;

    template <class T>
    static void Upload(std::string_view key, const T& saveObject, int databaseId = -1) {
        if (DbConnection* db = Connection(databaseId)) db->Upload(key, saveObject);
    }
    template <class T>
    static T Download(std::string_view key, int databaseId = -1) {
        const DbConnection* db = Connection(databaseId);
        return db ? db->Download<T>(key) : ZeroedPayload<T>();
    }
    template <class T>
    static bool TryDownload(std::string_view key, T& value, int databaseId = -1) {
        const DbConnection* db = Connection(databaseId);
        if (!db) {
            value = ZeroedPayload<T>();
            return false;
        }
        return db->TryDownload(key, value);
    }
    static void Delete(std::string_view key, int databaseId = -1);
    // DbConnection::KeepUnreadableCopy on the chosen database.
    static void KeepUnreadableCopy(std::string_view key, int databaseId = -1);

    // Writes every dirty database now, in database order.
    static void SaveToStorage();
    // Starts writing every dirty database (texts made now); the task is done when all are.
    static engine::platform::AsyncWriteTask SaveToStorageAsync();
    // Logs failed background writes and marks their databases dirty again.
    static void CollectFinishedWrites();
    // Deletes the file (and backup) of every database in the identifier list; memory is kept.
    static void ClearSaveData();
    static void SetDefaultDatabase(int databaseId);
    static int DefaultDatabase() { return _defaultDbId; }
    // Persistent data folder joined with the identifier.
    static std::string GetDatabasePath(std::string_view identifier);

    // The connection for a database number (negative: the default one), or nullptr (logged).
    static DbConnection* Connection(int databaseId);
    static size_t DatabaseCount() { return _connections.size(); }

    // Designer data, also settable from code.
    void SetDatabaseIds(engine::Handle<DatabaseIdsSO> ids) { _databaseIds = ids; }
    void SetDbVersionCode(std::string code) { _dbVersionCode = std::move(code); }

private:
    friend struct InternalSaveHandlerFields;
    void CheckVersionCode();
    // A file or backup of any database in the identifier list is on disk.
    static bool AnyDatabaseFileExists();

    engine::Handle<DatabaseIdsSO> _databaseIds;
    std::string _dbVersionCode;

    static int _defaultDbId;
    static std::vector<DbConnection> _connections;
    static std::vector<std::string> _identifiers;
};

}  // namespace barkeep
