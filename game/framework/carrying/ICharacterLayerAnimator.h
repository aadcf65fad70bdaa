#pragma once
// The character's animation component as carriers use it: raises an animator layer (the arms
// holding a tray) to full weight, or lowers it back to zero, over a fixed time. The bar's
// character animator implements it; AnimatorLayerRaiser is the framework's plain version.

namespace barkeep {

class ICharacterLayerAnimator {
public:
    static constexpr float kDefaultFixedTime = 0.25f;

    virtual ~ICharacterLayerAnimator() = default;
    virtual void RaiseUpLayer(int layer, float fixedTime = kDefaultFixedTime) = 0;
    virtual void RaiseDownLayer(int layer, float fixedTime = kDefaultFixedTime) = 0;
};

}  // namespace barkeep
