/*
 * Compares ComponentCast with dynamic_cast over the same components, including a null one. Cast
 * collects the answers in two passes, first on the main thread and then on a second one, and each
 * set must match the expected addresses in order.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"

namespace {

using platform::Component;
using platform::ComponentCast;

// A second base ahead of Component, so a cast to a Component-derived type moves the pointer.
struct Payload {
  // A virtual function makes the base polymorphic, and the value gives a wrongly adjusted pointer
  // something to misread.
  virtual ~Payload() = default;
  int value = 7;
};
struct Plain : Component {};
struct Shifted : Payload, Component {};
struct MoreShifted : Shifted {};

// Raw addresses are kept so that a cast which finds the right type but skips the pointer
// adjustment still fails the comparison.
struct Answers {
  std::vector<const void*> asShifted, asPlain;
};

Answers Cast(const std::vector<Component*>& components) {
  Answers out;
  // Twice: the second pass reads what the first remembered.
  for (int pass = 0; pass < 2; ++pass)
    for (Component* c : components) {
      out.asShifted.push_back(ComponentCast<Shifted>::From(c));
      out.asPlain.push_back(ComponentCast<Plain>::From(c));
    }
  return out;
}

TEST(ComponentCastTest, AnswersAsDynamicCastOnTheMainThreadAndOnAnyOther) {
  Plain plain;
  Shifted shifted;
  MoreShifted more;
  const std::vector<Component*> components = {&plain, &shifted, &more, nullptr};
  Answers expected;
  for (int pass = 0; pass < 2; ++pass)
    for (Component* c : components) {
      expected.asShifted.push_back(c ? dynamic_cast<Shifted*>(c) : nullptr);
      expected.asPlain.push_back(c ? dynamic_cast<Plain*>(c) : nullptr);
    }
  const Answers main = Cast(components);
  EXPECT_EQ(main.asShifted, expected.asShifted);
  EXPECT_EQ(main.asPlain, expected.asPlain);
  Answers other;
  // Joining at once means the answers are complete before they are read.
  std::thread([&] { other = Cast(components); }).join();
  EXPECT_EQ(other.asShifted, expected.asShifted);
  EXPECT_EQ(other.asPlain, expected.asPlain);
  EXPECT_EQ(ComponentCast<Shifted>::From(&more)->value, 7);
}

}  // namespace
