#pragma once
// Components of the render system register themselves while enabled on an active object, so the
// renderer and the camera rig never scan the whole world. Main thread only.

#include <algorithm>
#include <vector>

namespace engine::render {

class MeshRenderer;
class Camera;
class VirtualCamera;
class ParticleSystem;
class PointLight;

namespace detail {

template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

struct Registry {
    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;  // in enable order
    std::vector<VirtualCamera*> virtualCameras;
    std::vector<ParticleSystem*> particles;
    std::vector<PointLight*> lights;  // in enable order
};

Registry& GetRegistry();

}  // namespace detail
}  // namespace engine::render
