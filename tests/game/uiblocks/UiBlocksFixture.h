#pragma once
// The movement tests' world (tweens, the game's content, glass pools) on a 1080 x 1920 screen; Scene() loads the test scene
// that holds one of every UI block (without its demo driver, so nothing runs but what a test asks).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "game/movement/MovementFixture.h"

namespace uiblocks_test {

class UiBlocksTest : public movement_test::MovementTest {
protected:
    UiBlocksTest() {
        engine::ui::Screen::Reset();
        engine::ui::Screen::SetSize({1080.0f, 1920.0f});
        engine::ui::Input::Reset();
        engine::ui::Fonts::SetDefaultPath({});
    }
    ~UiBlocksTest() override {
        engine::ui::Screen::Reset();
        engine::ui::Input::Reset();
    }

    void LoadBlocks() {
        const engine::LoadReport report = content.LoadScene("test/UiBlocks.scene.json", world.ActiveSceneSlot());
        ASSERT_TRUE(report.Ok());
        if (engine::SceneObject* driver = world.FindObjectByName("Demo Driver")) world.DestroyImmediate(*driver);
    }
    engine::SceneObject& Named(const char* name) {
        engine::SceneObject* o = world.FindObjectByName(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    template <class T>
    T& Get(const char* objectName) {
        T* c = Named(objectName).GetComponent<T>();
        if (!c) ADD_FAILURE() << "no component on " << objectName;
        return *c;
    }
};

using movement_test::ExpectNear;

}  // namespace uiblocks_test
