/*
 * Takes one pool through warming, handing out, taking back and losing an object that waited. The
 * steps share the pool and the counter of made objects, so each count rests on the steps before it
 * and their order matters.
 */
#include "platform/engine/ObjectPool.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"

namespace {

TEST(ObjectPoolTest, HandsOutFreeObjectsFirstAndTakesThemBackUnderItsRoot) {
  eng::HeadlessBackend app(400, 300);
  auto* root = eng::GameObject::Create("Pool");
  auto* elsewhere = eng::GameObject::Create("Elsewhere");
  int made = 0;
  eng::ObjectPool pool([&](eng::Transform* parent) {
                         ++made;
                         // The first object is made without the offered parent, so only the pool
                         // can have put it under the root.
                         return eng::GameObject::Create("Item", made == 1 ? nullptr : parent);
                       },
                       root->transform());
  EXPECT_EQ(eng::ObjectPool().Get(), nullptr) << "no template, nothing to make";

  pool.Warm(2);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(pool.freeCount(), 2);
  eng::GameObject* a = pool.Get();
  eng::GameObject* b = pool.Get();
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), root->transform()) << "made without a parent, still kept under the root";
  eng::GameObject* c = pool.Get();
  EXPECT_EQ(made, 3) << "none free: a new one";

  a->transform()->SetParent(elsewhere->transform(), false);
  pool.Release(a);
  pool.Release(a);  // twice: back once
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), root->transform());
  EXPECT_EQ(pool.freeCount(), 1);

  pool.Release(b);
  eng::Destroy(a);
  // Both a and b are free at this point; Get must pass over the destroyed one and still find b.
  app.Step();  // a is gone while it waited
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.freeCount(), 0);
  // c is still out, so a fourth object has to be made.
  EXPECT_NE(pool.Get(), c);
  EXPECT_EQ(made, 4);
}

}  // namespace
