#pragma once
// A grid whose slots get a random offset of position and rotation. With any `repeat` axis the
// seed comes from the slot (seedOffset plus the chosen axes), so a slot keeps its offset;
// without, it is the millisecond tick, so offsets vary from call to call. The game's shared
// random generator is re-seeded for each draw, which affects every later draw of the game.

#include "engine/math/Random.h"
#include "game/framework/stacks/MultiColumnStack.h"
#include "game/framework/stacks/RandomVectorOptions.h"

namespace barkeep {

// The random offset of a grid slot (column x, layer y, row z); zero when nothing is randomized.
glm::vec3 RandomSlotOffset(const RandomVectorOptions& options, int xRows, int zRows, const glm::ivec3& slot);

template <class T>
class RandomizedObjectStack : public MultiColumnStack<T> {
public:
    glm::vec3 GetObjectPosition(int index) override {
        return MultiColumnStack<T>::GetObjectPosition(index) + Offset(_positionOptions, index);
    }
    glm::vec3 GetObjectRotation(int index) override {
        return MultiColumnStack<T>::GetObjectRotation(index) + Offset(_rotationOptions, index);
    }
    void SetOptions(const RandomVectorOptions& position, const RandomVectorOptions& rotation) {
        _positionOptions = position;
        _rotationOptions = rotation;
    }

protected:
    glm::vec3 Offset(const RandomVectorOptions& options, int index) const {
        return RandomSlotOffset(options, this->_xRows, this->_zRows, this->GetObjectPoint(index));
    }

    RandomVectorOptions _positionOptions;
    RandomVectorOptions _rotationOptions;
};

}  // namespace barkeep
