// The memoised dynamic_cast must give dynamic_cast's answer for every class shape, every time.

#include <gtest/gtest.h>

#include "engine/core/CachedCast.h"

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Talker {
    virtual ~Talker() = default;
    virtual int Talk() const { return 1; }
    int padding[3] = {0, 0, 0};
};
struct Plain : Base {};
struct Both : Base, Talker {  // Talker sits at an offset from Base
    int Talk() const override { return 2; }
};
struct Shared : virtual Base {};
struct Diamond : Shared, Talker, virtual Base {
    int Talk() const override { return 3; }
};

TEST(CachedCastTest, GivesDynamicCastsAnswerForEveryShapeOnEveryCall) {
    Plain plain;
    Both both;
    Diamond diamond;
    Base* objects[] = {&plain, &both, &diamond};
    for (int round = 0; round < 3; ++round) {  // the first call fills the memo, the others use it
        for (Base* object : objects) {
            EXPECT_EQ(engine::CachedCast<Talker>(object), dynamic_cast<Talker*>(object));
            EXPECT_EQ(engine::CachedCast<Both>(object), dynamic_cast<Both*>(object));
            EXPECT_EQ(engine::CachedCast<Diamond>(object), dynamic_cast<Diamond*>(object));
            const Base* constant = object;
            EXPECT_EQ(engine::CachedCast<const Talker>(constant), dynamic_cast<const Talker*>(constant));
        }
    }
    EXPECT_EQ(engine::CachedCast<Talker>(static_cast<Base*>(&both))->Talk(), 2);
    EXPECT_EQ(engine::CachedCast<Talker>(static_cast<Base*>(&diamond))->Talk(), 3);
    EXPECT_EQ(engine::CachedCast<Talker>(static_cast<Base*>(nullptr)), nullptr);
    EXPECT_EQ(engine::CachedCast<Base>(&both), static_cast<Base*>(&both));  // an upcast needs no memo
}

}  // namespace
