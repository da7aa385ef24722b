/*
 * Checks how a CameraBrain picks, follows and blends between virtual cameras, one rendered result
 * per harness frame. A test sets priorities, positions or a follow target on cameras in a World,
 * runs frames, then reads the brain's active camera, output state and transform. Changes show only
 * after a frame has run, so each assertion about them follows a RunFrame or RunFrames call. Blend
 * tests count frames as time, because World fixes the frame length.
 */
#include <gtest/gtest.h>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraExtension.h"
#include "platform/core/GameObject.h"
#include "support/Harness.h"

using platform::CameraBrain;
using platform::CameraState;
using platform::GameObject;
using platform::VirtualCamera;
using platform::VirtualCameraStage;

namespace {

// Pins the camera's height after the final stage, and counts the stages it heard.
class PinY : public platform::VirtualCameraExtension {
 public:
  float y = 0;
  int finals = 0;
  void PostPipelineStageCallback(VirtualCamera&, VirtualCameraStage stage, CameraState& state,
                                 float) override {
    // The callback is told the stage it is called for, so without this return the count would
    // include other stages and the pin could be applied early.
    if (stage != VirtualCameraStage::Finalize) return;
    ++finals;
    state.rawPosition.y = y;
  }
};

struct World {
  testing_support::Harness harness;
  CameraBrain* brain;
  GameObject* hero;

  // Frames of 0.1 s make blend progress easy to count: five frames are half of a one-second blend.
  World() {
    harness.frameSeconds = 0.1;
    brain = harness.scene().CreateGameObject("Main Camera")->AddComponent<CameraBrain>();
    hero = harness.scene().CreateGameObject("Hero");
  }
  // The name matters as well as the priority, since custom blends refer to cameras by the name of
  // their object.
  VirtualCamera* Camera(const char* name, int priority, float size = 5) {
    auto* c = harness.scene().CreateGameObject(name)->AddComponent<VirtualCamera>();
    c->priority = priority;
    c->orthographicSize = size;
    return c;
  }
};

}  // namespace

TEST(CameraBrainTest, TheLiveCameraIsTheActiveOneWithTheHighestPriority) {
  World w;
  auto* center = w.Camera("CM Center", 10, 5);
  auto* running = w.Camera("CM Running", 9, 5.625f);
  w.harness.RunFrame();
  EXPECT_EQ(w.brain->activeVirtualCamera(), center);
  center->priority = 8;  // the running camera takes over
  w.harness.RunFrame();
  EXPECT_EQ(w.brain->activeVirtualCamera(), running);
  // The lens size has to come from the new live camera too: 5.625 rather than the 5 of the first
  // one.
  EXPECT_FLOAT_EQ(w.brain->outputState().orthographicSize, 5.625f);
  center->priority = 10;
  w.harness.RunFrame();
  EXPECT_EQ(w.brain->activeVirtualCamera(), center);
  center->gameObject().SetActive(false);  // an inactive camera is never live
  w.harness.RunFrame();
  EXPECT_EQ(w.brain->activeVirtualCamera(), running);
  // On equal priority the camera enabled last wins.
  auto* late = w.Camera("CM Late", 9);
  w.harness.RunFrame();
  EXPECT_EQ(w.brain->activeVirtualCamera(), late);
}

TEST(CameraBrainTest, FollowingWithAnExtensionAfterTheFinalStage) {
  World w;
  auto* cam = w.Camera("CM", 10);
  cam->follow = w.hero;
  // The extension goes on the camera's own object, and follows the hero in x while overriding the
  // hero's height of 7.
  auto* pin = cam->gameObject().AddComponent<PinY>();
  pin->y = 1.5f;
  w.hero->transform().setPosition({2, 7, 0});
  w.harness.RunFrame();
  EXPECT_EQ(pin->finals, 1);
  const auto p = w.brain->transform().position();
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 1.5f);  // pinned
  EXPECT_FLOAT_EQ(p.z, -10);   // the default follow offset
  // The camera's own transform moves with the follow target, not just the brain's.
  EXPECT_FLOAT_EQ(cam->transform().position().x, 2);
}

TEST(CameraBrainTest, DampingLagsUntilThePreviousStateIsForgotten) {
  World w;
  auto* cam = w.Camera("CM", 10);
  cam->follow = w.hero;
  cam->damping = {1, 1};
  w.harness.RunFrame();  // the first update snaps
  EXPECT_FLOAT_EQ(w.brain->transform().position().x, 0);
  w.hero->transform().setPosition({4, 0, 0});
  w.harness.RunFrame();
  const float lagged = w.brain->transform().position().x;
  // Only the bounds are checked, so the test holds for any damping curve that moves part of the
  // way in one frame.
  EXPECT_GT(lagged, 0);
  EXPECT_LT(lagged, 4);
  // The reset of a run: forget, place, and the next update starts from there without lag.
  w.hero->transform().setPosition({-3, 0, 0});
  // The hero is moved first and the camera is put where following would place it: x from the hero,
  // z from the default offset of -10. Damping then has no distance left to close.
  cam->ForceCameraPosition({-3, 0, -10});
  w.harness.RunFrame();
  EXPECT_FLOAT_EQ(w.brain->transform().position().x, -3);
}

TEST(CameraBrainTest, ABlendEasesFromTheOldCameraToTheNew) {
  World w;
  w.brain->defaultBlend = 1;
  auto* a = w.Camera("A", 10, 4);
  auto* b = w.Camera("B", 9, 8);
  a->transform().setPosition({0, 0, -10});
  b->transform().setPosition({10, 0, -10});
  w.harness.RunFrame();
  EXPECT_FLOAT_EQ(w.brain->transform().position().x, 0);
  // Falling from 10 to 1 puts A below B's 9, which starts the blend. Five frames give 0.5 s of the
  // 1 s, so x is 0 + 10 * 0.5 = 5 and the size 4 + 4 * 0.5 = 6.
  a->priority = 1;
  w.harness.RunFrames(5);  // half-way: smoothstep(0.5) = 0.5
  EXPECT_TRUE(w.brain->isBlending());
  EXPECT_NEAR(w.brain->transform().position().x, 5, 1e-3f);
  EXPECT_NEAR(w.brain->outputState().orthographicSize, 6, 1e-3f);
  // Eleven frames in all make 1.1 s, past the end of the blend.
  w.harness.RunFrames(6);
  EXPECT_FALSE(w.brain->isBlending());
  EXPECT_FLOAT_EQ(w.brain->transform().position().x, 10);
}

TEST(CameraBrainTest, ACustomBlendTakesOnlyTheChangeItNames) {
  World w;
  // An entry names the camera left, the camera taken and the seconds, so it covers one direction
  // only. Two frames are 0.2 s of 0.4 s, the half-way point; three more pass the end.
  w.brain->customBlends = {{"CM Center", "CM Running", 0.4f}};
  auto* center = w.Camera("CM Center", 10);
  auto* running = w.Camera("CM Running", 9);
  running->transform().setPosition({10, 0, -10});
  w.harness.RunFrame();
  center->priority = 8;  // the hand-over blends...
  w.harness.RunFrames(2);
  EXPECT_TRUE(w.brain->isBlending());
  EXPECT_NEAR(w.brain->transform().position().x, 5, 1e-3f);
  w.harness.RunFrames(3);
  EXPECT_FALSE(w.brain->isBlending());
  EXPECT_FLOAT_EQ(w.brain->transform().position().x, 10);
  center->priority = 10;  // ...and the way back still cuts
  w.harness.RunFrame();
  EXPECT_FALSE(w.brain->isBlending());
  EXPECT_FLOAT_EQ(w.brain->transform().position().x, 0);
}

// With less motion asked for, the hand-over that would blend cuts at once.
TEST(CameraBrainTest, CutsOnlyTurnsEveryBlendIntoACut) {
  World w;
  w.brain->defaultBlend = 1;
  w.brain->customBlends = {{"CM Center", "CM Running", 0.4f}};
  auto* center = w.Camera("CM Center", 10);
  auto* running = w.Camera("CM Running", 9);
  running->transform().setPosition({10, 0, -10});
  w.harness.RunFrame();
  // The switch is static, so it applies to the class and not to this brain alone. It is set after
  // the first frame, when the centre camera is already live.
  CameraBrain::cutsOnly = true;
  center->priority = 8;
  w.harness.RunFrame();
  EXPECT_FALSE(w.brain->isBlending());
  EXPECT_FLOAT_EQ(w.brain->transform().position().x, 10);
  // Zero here wins over both the custom 0.4 s and the default 1 s.
  EXPECT_EQ(w.brain->BlendSeconds(center, *running), 0);
}
