/*
 * Lets code read and write an object's value without knowing its concrete type.
 */
#pragma once

namespace barkeep {

template <class T>
class IValueHolder {
public:
    virtual ~IValueHolder() = default;
    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;
};

}  // namespace barkeep
