// Fuzz target "content": the input is one content file, loaded three ways into a fresh world with
// every class content can name: as a scene (from text), as a template and as a data asset (from a
// file). The content root is this process's scratch folder, with the game's content folders linked
// into it, so paths the input names resolve to real templates and assets. Nothing runs the loaded
// objects' game code (as in the content checker); the loaders must report bad input, never crash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"

namespace {

namespace fs = std::filesystem;

void LinkGameContent() {
    for (const auto& entry : fs::directory_iterator(BARKEEP_CONTENT_DIR))
        fs::create_directory_symlink(entry.path(), barkeep_fuzz::ScratchFolder() + "/" + entry.path().filename().string());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    barkeep_fuzz::SilenceLog();
    LinkGameContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view input = barkeep_fuzz::AsText(data, size);
    const std::string& root = barkeep_fuzz::ScratchFolder();
    barkeep_fuzz::WriteFileOrDie(root + "/fuzz.template.json", input);
    barkeep_fuzz::WriteFileOrDie(root + "/fuzz.json", input);

    engine::World world;
    engine::AssetDatabase assets(root);
    engine::Content content(world, assets);
    const int slot = 7;
    (void)content.LoadSceneText(input, "fuzz.scene.json", slot, {.runCreation = false});
    world.UnloadSceneSlot(slot);
    (void)content.LoadTemplate("fuzz.template.json");
    (void)assets.LoadAsset("fuzz.json");
    return 0;
}
