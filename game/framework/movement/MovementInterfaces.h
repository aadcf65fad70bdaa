#pragma once
// What other systems read of a moving character: its speed, and its intensity (current speed
// over base speed, 0 standing).

namespace barkeep {

class ICharacterMovementController {
public:
    virtual ~ICharacterMovementController() = default;
    virtual float CurrentMoveSpeed() const = 0;
};

class IMovingObject {
public:
    virtual ~IMovingObject() = default;
    virtual float MoveIntensity() const = 0;
    virtual float CurrentMoveSpeed() const = 0;
    virtual float BaseMoveSpeed() const = 0;
};

}  // namespace barkeep
