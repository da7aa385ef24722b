// The input queue: polled pointer state, the back key, focus and quit.

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// Keeps the calls in order, so a test sees both their values and how many there were.
class PauseWatcher : public Component {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST(InputTest, PointerStateFollowsTheFramesEvents) {
  testing_support::Harness h;
  // Events are only queued here; the polled state changes when the next frame takes them in.
  Input::PointerDown({10, 20}, 0);
  Input::PointerDown({30, 40}, 1);  // a second finger is not the primary pointer
  h.RunFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 2);
  // Still the position of pointer 0, although pointer 1 went down later.
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  Input::PointerMove({15, 25}, 0);
  Input::PointerUp({15, 25}, 0);
  h.RunFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));  // the second finger is still down
  EXPECT_EQ(Input::touchCount(), 1);
  Input::PointerUp({30, 40}, 1);
  h.RunFrame();
  // The button counts as released only now that the last finger is up, not when the primary one
  // was lifted a frame earlier.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputTest, BackKeyIsDownForOneFrame) {
  testing_support::Harness h;
  // There is no matching release: the key's state must clear by itself in the following frame.
  Input::PressBack();
  h.RunFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  h.RunFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(InputTest, FocusLossPausesTheApplicationAndQuitEndsTheLoop) {
  testing_support::Harness h;
  auto* watcher = h.scene().CreateGameObject("w")->AddComponent<PauseWatcher>();
  Input::Enqueue({InputEventType::FocusLost});
  h.RunFrame();
  EXPECT_TRUE(h.engine().applicationPaused());
  Input::Enqueue({InputEventType::FocusGained});
  h.RunFrame();
  EXPECT_FALSE(h.engine().applicationPaused());
  // One call for each change, true on losing focus and false on regaining it.
  EXPECT_EQ(watcher->calls, (std::vector<bool>{true, false}));
  // Quit raises a flag for the loop's owner to read; the frame itself still completes.
  Input::Enqueue({InputEventType::Quit});
  h.RunFrame();
  EXPECT_TRUE(h.engine().quitRequested());
}

}  // namespace
