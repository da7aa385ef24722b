/*
 * Loads small JSON skeletons to check load errors, skin lookup and bone transforms. The first test
 * feeds broken documents to the loader and looks for the place or reason in the error text. The
 * other two build a Skeleton from the same figure and change its skin, slots or scale, which
 * belong to that skeleton, while the loaded data supplies the set-up values to return to.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/LoadError.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

using platform::LoadError;
using platform::Skeleton;
using platform::SkeletonData;

namespace {

// The scale of 0.5 halves lengths but not angles: both bone offsets of 2 become 1, and the plain
// box is 1 wide, or 2 in the gold skin. Gold has no entry for the hand slot, which the fallback
// check relies on.
const char* kFigure = R"({
  "scale": 0.5,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "rotation": 90},
            {"name": "hand", "parent": "arm", "x": 2}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "plain", "color": "#FF0000"},
            {"name": "hand", "bone": "hand", "attachment": "fist"}],
  "skins": {
    "default": {"arm": {"plain": {"shape": "box", "size": [2, 1]}},
                "hand": {"fist": {"shape": "circle", "radius": 1}}},
    "gold": {"arm": {"plain": {"shape": "box", "size": [4, 1], "color": "#FFD700"}}}
  }})";

}  // namespace

TEST(SkeletonDataTest, BadDataNamesWhereItIs) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each row is valid JSON with a fault in its content. The expected text is either a path with
  // indexes from zero, as in /bones/1/parent for the second bone, or a piece of the message.
  const Case cases[] = {
      {R"({"bones": []})", "/bones"},
      {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "/bones/1/parent"},
      {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "only the first bone"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "/slots/0/bone"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"x": {"shape": "star"}}}}})",
       "unknown shape"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"x": {"shape": "polygon", "points": [[0, 0], [1, 0]]}}}}})",
       "three points"},
      {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate":
           [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}}}}})",
       "time order"},
      {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"spin": []}}}}})",
       "unknown timeline"},
  };
  for (const auto& c : cases) {
    try {
      SkeletonData::FromJson(nlohmann::json::parse(c.json), "figure.json");
      // Reached only if the loader accepted the row. This records a failure without leaving the
      // test, so the remaining rows still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("figure.json"), std::string::npos);
    }
  }
}

TEST(SkeletonDataTest, SkinsFallBackToTheDefaultSkinAndUnknownSkinsAreRefused) {
  Skeleton skeleton(SkeletonData::FromJson(nlohmann::json::parse(kFigure), "f.json"));
  EXPECT_FLOAT_EQ(skeleton.GetAttachment(0)->size.x, 1.0f);  // scaled by 0.5
  EXPECT_TRUE(skeleton.SetSkin("gold"));
  EXPECT_FLOAT_EQ(skeleton.GetAttachment(0)->size.x, 2.0f);
  EXPECT_NE(skeleton.GetAttachment(1), nullptr);  // the hand comes from the default skin
  // A refused skin returns false and leaves the current one in place, so gold is still worn.
  EXPECT_FALSE(skeleton.SetSkin("missing"));
  EXPECT_EQ(skeleton.skin()->name, "gold");

  // Attachment and colour are both changed so that the reset has to restore both. The colour
  // returns to the slot's own #FF0000, not to the gold box's #FFD700.
  skeleton.slots()[0].attachment = "";
  skeleton.slots()[0].color = platform::Color::Black();
  EXPECT_EQ(skeleton.GetAttachment(0), nullptr);
  skeleton.SetSlotsToSetupPose();
  EXPECT_NE(skeleton.GetAttachment(0), nullptr);
  EXPECT_EQ(skeleton.slots()[0].color, (platform::Color{1, 0, 0, 1}));
}

TEST(SkeletonDataTest, WorldTransformChainsBonesAndMirrorsWithTheSkeletonScale) {
  // The transforms are read before any update call, so building the skeleton must already have
  // computed them.
  Skeleton skeleton(SkeletonData::FromJson(nlohmann::json::parse(kFigure), "f.json"));
  // arm at (1, 0) turned 90°, hand 1 further along the arm: straight up from the arm.
  const auto& hand = skeleton.bones()[2].world;
  EXPECT_NEAR(hand.tx, 1.0f, 1e-5f);
  EXPECT_NEAR(hand.ty, 1.0f, 1e-5f);
  skeleton.setScaleX(-1);
  // The new scale is worked into the bones here, before they are read: the hand goes from (1, 1)
  // to (-1, 1), with y untouched.
  skeleton.UpdateWorldTransform();
  EXPECT_NEAR(skeleton.bones()[2].world.tx, -1.0f, 1e-5f);
  EXPECT_NEAR(skeleton.bones()[2].world.ty, 1.0f, 1e-5f);
}
