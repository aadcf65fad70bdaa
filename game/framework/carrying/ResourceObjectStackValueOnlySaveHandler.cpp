/*
 * Turns a stack of resource objects into a list of byte values on each save pass, and rebuilds the
 * stack from that list at start. Only the values are stored, so the kind of object comes from the
 * configured resource. Restoring comes first and the subscription to save passes second;
 * destruction ends the subscription.
 */
#include "game/framework/carrying/ResourceObjectStackValueOnlySaveHandler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

void ResourceObjectStackValueOnlySaveHandler::Configure(std::string saveSystemKey, barkeep::Resource* resource,
                                                        ObjectStackBase<ResourceObject>* stack) {
    _saveSystemKey = std::move(saveSystemKey);
    _resource = resource;
    _resourceStack = stack;
}

void ResourceObjectStackValueOnlySaveHandler::OnStart() {
    ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    if (!stack) engine::Log::Error("ResourceObjectStackValueOnlySaveHandler: no stack is set", this);
    std::vector<std::uint8_t> bytes;
    // Without saved bytes the stack is left as it is, so contents placed by other means are not
    // replaced by an empty list.
    if (stack && SaveManager::TryDownload(_saveSystemKey, bytes) && !bytes.empty()) {
        std::vector<ResourceObject*> objects;
        objects.reserve(bytes.size());
        for (std::uint8_t value : bytes) {
            ResourceObject* object = ResourceObjectPool::Get(_resource.Get(), static_cast<int>(value));
            if (!object) break;  // the pool logged why
            // Kept in byte order, so the first byte becomes the bottom object again, matching the
            // order in which they were written.
            objects.push_back(object);
        }
        stack->InitializeWithObjects(objects);
    }
    // Subscribed after the restore, so a save pass cannot write the stack before its saved
    // contents are back.
    _uploadToken = SaveManager::OnUpload.Subscribe([this] { Save(); });
}

void ResourceObjectStackValueOnlySaveHandler::OnDestroy() {
    // The callback captures this component, so it must not stay registered once the component is
    // destroyed.
    if (_uploadToken) SaveManager::OnUpload.Unsubscribe(_uploadToken);
    _uploadToken = {};
}

std::vector<std::uint8_t> ResourceObjectStackValueOnlySaveHandler::StackBytes() const {
    std::vector<std::uint8_t> bytes;
    const ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    if (!stack) return bytes;
    bytes.reserve(static_cast<size_t>(stack->ObjectCount()));
    for (const auto& h : stack->GetObjectList()) {
        const ResourceObject* object = h.Get();
        // Objects that no longer exist are left out, so the result can be shorter than the stack's
        // count.
        if (!object) continue;
        const int value = object->Value();
        // An object worth 300 is stored as 255 and one worth -4 as 0; a plain cast would turn 300
        // into 44.
        const int stored = std::clamp(value, 0, 255);
        if (stored != value)
            engine::Log::Warning("ResourceObjectStackValueOnlySaveHandler: '" + _saveSystemKey + "': an object worth " +
                                     std::to_string(value) + " is saved as " + std::to_string(stored) +
                                     " (one byte holds 0 to 255)",
                                 this);
        bytes.push_back(static_cast<std::uint8_t>(stored));
    }
    return bytes;
}

void ResourceObjectStackValueOnlySaveHandler::Save() {
    const ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    if (!stack || !stack->HasObject()) {
        // Removing the key, where skipping the write would keep the last one, stops the next start
        // from bringing back objects that have since been taken.
        SaveManager::Delete(_saveSystemKey);
        return;
    }
    SaveManager::Upload(_saveSystemKey, StackBytes());
}

}  // namespace barkeep
