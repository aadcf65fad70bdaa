#pragma once
// Implemented by components that want trigger enter/exit calls. The physics world calls every
// enabled component implementing it on the collider's own object (not parents or children),
// after the physics step, once per collider pair and side.

namespace engine {

class Collider;

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
