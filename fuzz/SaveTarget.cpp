// Fuzz targets "save_file" and "save_backup": the save database loader.
//   save_file    the input is the database file itself.
//   save_backup  (BARKEEP_FUZZ_SAVE_BACKUP) the database file is damaged and the input is its
//                backup "<file>.bak", so the recovery path runs.
// After loading, every key is read as a few payload types, a record is stored and the database is
// saved to this process's scratch folder. Checked each time:
//   - a file that is not a JSON object (or nests too deep) is never lost: its bytes are kept under a
//     ".corrupt-" name;
//   - the database holds exactly the keys of the file (or of the backup) that was a JSON object;
//   - the file written by the save parses back as a JSON object with the database's keys, in order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzRecords.h"
#include "FuzzSupport.h"
#include "engine/platform/JsonText.h"
#include "game/framework/save/DbConnection.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using barkeep_fuzz::Fail;

#ifdef BARKEEP_FUZZ_SAVE_BACKUP
constexpr bool kBackupMode = true;
#else
constexpr bool kBackupMode = false;
#endif

// The keys of the text when it is one JSON object the game accepts from outside (nested within the
// reader's limit), else nothing.
std::optional<std::vector<std::string>> ObjectKeys(std::string_view text) {
    Json parsed;
    if (!engine::platform::ParseJsonObject(text, parsed).ok) return std::nullopt;
    std::vector<std::string> keys;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) keys.push_back(it.key());
    return keys;
}

std::vector<std::string> CorruptCopies(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("save.json.corrupt-")) found.push_back(entry.path().string());
    return found;
}

// A truncated save, as a kill in the middle of a plain write would leave it.
constexpr std::string_view kDamagedMain = "{\n  \"wallet\": {\n    \"money\": 12";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    barkeep_fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view input = barkeep_fuzz::AsText(data, size);
    barkeep_fuzz::ClearScratchFolder();
    const std::string folder = barkeep_fuzz::ScratchFolder();
    const std::string path = folder + "/save.json";
    const std::string damaged = kBackupMode ? std::string(kDamagedMain) : std::string(input);
    barkeep_fuzz::WriteFileOrDie(path, damaged);
    if (kBackupMode) barkeep_fuzz::WriteFileOrDie(path + ".bak", input);

    std::vector<std::string> keys;
    {
        barkeep::DbConnection db = barkeep::DbConnection::Create(path);
        keys = db.Keys();

        const auto mainKeys = ObjectKeys(damaged);
        const auto expected = mainKeys ? mainKeys : kBackupMode ? ObjectKeys(input) : std::nullopt;
        if (keys != expected.value_or(std::vector<std::string>{})) Fail("the database's keys differ from the file's");
        if (!mainKeys) {
            const std::vector<std::string> copies = CorruptCopies(folder);
            if (copies.size() != 1) Fail("the damaged file was not kept exactly once");
            if (barkeep_fuzz::ReadFileOrDie(copies[0]) != damaged) Fail("the damaged file's bytes changed when kept");
        }

        barkeep_fuzz::BarState last;
        size_t readKeys = 0;
        for (const std::string& key : keys) {
            if (++readKeys > 8) break;
            (void)db.Download<int>(key);
            (void)db.Download<std::string>(key);
            (void)db.Download<barkeep::OrderedMap<int>>(key);
            std::vector<std::uint8_t> bytes;
            (void)db.TryDownload(key, bytes);
            (void)db.TryDownload(key, last);
        }
        db.Upload("fuzz.state", last);
        const bool hadState = std::find(keys.begin(), keys.end(), "fuzz.state") != keys.end();
        if (db.Keys().size() != keys.size() + (hadState ? 0 : 1)) Fail("storing a record changed the other keys");
        keys = db.Keys();
        db.SaveToStorage();
        if (db.IsDirty()) Fail("the save to the scratch folder failed");
    }

    const auto written = ObjectKeys(barkeep_fuzz::ReadFileOrDie(path));
    if (!written) Fail("the saved file is not a JSON object");
    if (*written != keys) Fail("the saved file's keys differ from the database's");
    return 0;
}
