#pragma once
// Process-wide access to the rendering camera (execution order -100): set when created, read
// by billboards, canvases and the pointers. Absent (nullptr, position 0) without one.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace barkeep {

class MainCamera : public engine::Component {
public:
    int ExecutionOrder() const override { return -100; }
    void OnCreate() override;

    static engine::render::Camera* Camera() { return _camera.Get(); }
    static engine::Transform* Transform();
    static glm::vec3 Position();

private:
    static inline engine::Handle<engine::render::Camera> _camera;
};

}  // namespace barkeep
