/*
 * Checks the order in which an Event calls its listeners and what happens when a listener adds,
 * removes or clears listeners while the event is being raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Event.h"

using platform::Event;
using platform::ListenerId;

TEST(EventTest, ListenersRunInOrderAndCanBeRemoved) {
  Event<int> e;
  std::vector<int> calls;
  e.Add([&](int v) { calls.push_back(v); });
  const ListenerId second = e.Add([&](int v) { calls.push_back(v * 10); });
  e.Invoke(1);
  e.Remove(second);
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
}

TEST(EventTest, RemovalDuringDispatchSkipsTheRemovedListener) {
  Event<> e;
  std::vector<char> calls;
  // Declared ahead of the first listener, which captures it by reference and reads the id assigned
  // later.
  ListenerId b = 0;
  e.Add([&] {
    calls.push_back('a');
    e.Remove(b);
  });
  b = e.Add([&] { calls.push_back('b'); });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'a'}));
}

TEST(EventTest, ListenerAddedDuringDispatchRunsFromTheNextRaise) {
  Event<> e;
  int added = 0;
  // Keeps the second raise from adding another listener, so the count stays at 1.
  bool once = false;
  e.Add([&] {
    if (!once) {
      once = true;
      e.Add([&] { ++added; });
    }
  });
  e.Invoke();
  EXPECT_EQ(added, 0);
  e.Invoke();
  EXPECT_EQ(added, 1);
}

TEST(EventTest, ListenerRemovingItselfAndClearingIsSafe) {
  Event<> e;
  int calls = 0;
  ListenerId self = 0;
  self = e.Add([&] {
    ++calls;
    e.Remove(self);
    e.Clear();
  });
  e.Add([&] { ++calls; });
  e.Invoke();
  e.Invoke();
  // The second listener is cleared before its turn, so neither raise reaches it.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.empty());
}
