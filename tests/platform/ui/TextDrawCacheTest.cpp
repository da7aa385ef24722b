// A text keeps its laid-out lines and glyph images between frames: after each change of what it
// shows (its words, the player's text size, the language's font, its box, its colour, bold) it
// must draw exactly as a text made afresh with the same settings.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

using namespace platform;

namespace {

constexpr int kW = 180, kH = 320;

// Compares a long-lived text with a new one under the same canvas and camera. The background is
// plain black, so a difference in pixels can come only from the text.
class TextDrawCacheTest : public ::testing::Test {
 protected:
  testing_support::Harness harness;
  GameObject* canvas = nullptr;

  void SetUp() override {
    GameObject* cam = harness.scene().CreateGameObject("UI Camera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    canvas = harness.scene().CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }

  Text* MakeText(Vector2 box) {
    GameObject* go = harness.scene().CreateGameObject("Label", canvas);
    go->AddComponent<RectTransform>()->sizeDelta = box;
    auto* t = go->AddComponent<Text>();
    t->text = "Ink sword";
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }
  // Copies the settings held by the text itself. The size scale and the default font are static
  // and reach the new text anyway. A per-text setting changed by the test must be copied here too,
  // or the two shots would differ for the wrong reason.
  Text* MakeLike(const Text& like) {
    Text* t = MakeText(like.gameObject().GetComponent<RectTransform>()->sizeDelta);
    t->text = like.text;
    t->fontSize = like.fontSize;
    t->alignment = like.alignment;
    t->font = like.font;
    t->bold = like.bold;
    t->color = like.color;
    return t;
  }

  // The frame runs first so that the capture shows the settings just changed.
  Texture2D Shot() {
    harness.RunFrame();
    return RenderSystem::Current()->CaptureScreen(kW, kH);
  }

  // What a text made now with `kept`'s settings draws, `kept` hidden meanwhile.
  Texture2D FreshShot(Text* kept) {
    kept->gameObject().SetActive(false);
    Text* fresh = MakeLike(*kept);
    const Texture2D shot = Shot();
    // The new text stays in the scene, so it is switched off; left on, it would be drawn over the
    // kept text in later shots.
    fresh->gameObject().SetActive(false);
    kept->gameObject().SetActive(true);
    return shot;
  }
};

TEST_F(TextDrawCacheTest, AKeptTextDrawsAsAFreshOneAfterEachChange) {
  Text* text = MakeText({600, 400});
  Texture2D before = Shot();
  ASSERT_EQ(before.pixels(), FreshShot(text).pixels());

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes add up: the wrapped box, for instance, is tested with the new words, the larger
  // size and the Hangul default font already in place. Reordering them alters what each step
  // covers.
  const std::vector<Change> changes = {
      {"words", [&] { text->SetText("Draw a blade"); }},
      {"text size", [&] { Text::sizeScale = 1.4f; }},
      {"language font", [&] { FontLibrary::SetDefaultFont("hangul"); }},
      {"box (wraps)",
       [&] {
         text->gameObject().GetComponent<RectTransform>()->sizeDelta = {300, 400};
       }},
      {"colour",
       [&] {
         text->color = {1, 0.4f, 0, 1};
       }},
      {"bold", [&] { text->bold = true; }},
  };
  for (const auto& change : changes) {
    change.apply();
    const Texture2D after = Shot();
    // Needed beside the next check: a change that leaves the picture as it was would prove nothing
    // about stale lines or images.
    EXPECT_NE(after.pixels(), before.pixels()) << change.name << " shows";
    EXPECT_EQ(after.pixels(), FreshShot(text).pixels()) << change.name;
    // The next change is measured against this state, not against the first shot.
    before = after;
  }
}

}  // namespace
