#pragma once
// A grid: a layer fills along local x first, then along z, then the next layer starts above.
// With object area A = _objectSize + _objectMargin and offset O = (A.x / 2, 0, A.z / 2) minus
// half the footprint, slot i is at (A.x * x + O.x, A.y * y, A.z * z + O.z) for column
// x = i mod _xRows, row z = (i div _xRows) mod _zRows and layer y = i div (_xRows * _zRows),
// so the grid is centred on the stack's origin and starts at height 0. The areas are computed
// at creation; later changes of size, margin or rows have no effect. Row counts below 1 are
// configuration errors: logged, and used as 1.

#include <glm/vec3.hpp>
#include <glm/vec2.hpp>

#include "game/framework/stacks/AnimatedObjectStack.h"

namespace barkeep {

template <class T>
class MultiColumnStack : public AnimatedObjectStack<T> {
public:
    void OnCreate() override {
        AnimatedObjectStack<T>::OnCreate();
        if (_xRows < 1 || _zRows < 1) {
            engine::Log::Error("MultiColumnStack: row counts must be at least 1; 1 is used", this);
            _xRows = std::max(1, _xRows);
            _zRows = std::max(1, _zRows);
        }
        Recalculate();
    }

    glm::vec3 GetObjectPosition(int index) override {
        const glm::vec3 a = GetObjectAreaConst();
        const glm::vec3 o = GetObjectPositionOffsetConst();
        return {a.x * static_cast<float>(GetObjectX(index)) + o.x, a.y * static_cast<float>(GetObjectY(index)) + o.y,
                a.z * static_cast<float>(GetObjectZ(index)) + o.z};
    }
    glm::vec3 GetObjectRotation(int /*index*/) override { return glm::vec3(0.0f); }

    // The top object; the grid gives only from the top, whatever the index.
    T* GetObject() override {
        while (this->HasObject()) {
            T* object = this->RemoveAt(this->ObjectCount() - 1);
            if (!object) continue;  // destroyed behind the stack's back
            this->RaiseGiveObjectEvent(object);
            return object;
        }
        return nullptr;
    }
    T* GetObject(int /*index*/) override { return GetObject(); }

    virtual glm::vec3 CalculateObjectArea() { return _objectSize + _objectMargin; }
    virtual glm::vec3 CalculateHalfObjectArea() { return CalculateObjectArea() * 0.5f; }
    virtual glm::vec3 CalculateObjectPositionOffset() {
        const glm::vec3 half = CalculateHalfObjectArea();
        return glm::vec3(half.x, 0.0f, half.z) - GetHalfStackArea(0);
    }
    virtual glm::vec3 GetObjectAreaConst() const { return _objectAreaCached; }
    virtual glm::vec3 GetHalfObjectAreaConst() const { return _halfObjectAreaCached; }
    virtual glm::vec3 GetObjectPositionOffsetConst() const { return _objectPositionOffsetCached; }
    virtual glm::vec3 GetHalfStackArea(int yRows) { return GetStackArea(yRows) * 0.5f; }
    virtual glm::vec3 GetStackArea(int yRows) {
        const glm::vec3 a = CalculateObjectArea();
        return {a.x * static_cast<float>(_xRows), a.y * static_cast<float>(yRows), a.z * static_cast<float>(_zRows)};
    }
    virtual int GetObjectX(int index) const { return index % _xRows; }
    virtual int GetObjectY(int index) const { return index / (_xRows * _zRows); }
    virtual int GetObjectZ(int index) const { return (index / _xRows) % _zRows; }
    virtual glm::ivec3 GetObjectPoint(int index) const { return {GetObjectX(index), GetObjectY(index), GetObjectZ(index)}; }

    int XRows() const { return _xRows; }
    int ZRows() const { return _zRows; }
    // For stacks set up in code before they are created.
    void SetGrid(int xRows, int zRows, const glm::vec3& objectSize, const glm::vec3& objectMargin) {
        _xRows = xRows;
        _zRows = zRows;
        _objectSize = objectSize;
        _objectMargin = objectMargin;
    }

protected:
    void Recalculate() {
        _objectAreaCached = CalculateObjectArea();
        _halfObjectAreaCached = CalculateHalfObjectArea();
        _objectPositionOffsetCached = CalculateObjectPositionOffset();
    }

    int _xRows = 3;
    int _zRows = 3;
    glm::vec3 _objectSize{0.2f, 0.2f, 0.2f};
    glm::vec3 _objectMargin{0.1f, 0.1f, 0.1f};
    glm::vec3 _objectAreaCached{0.3f, 0.3f, 0.3f};
    glm::vec3 _halfObjectAreaCached{0.15f, 0.15f, 0.15f};
    glm::vec3 _objectPositionOffsetCached{-0.3f, 0.0f, -0.3f};
};

}  // namespace barkeep
