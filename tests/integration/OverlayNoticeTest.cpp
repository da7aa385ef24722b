// The two notices above the screens (the stroke missed the hand; not enough gold): each plays
// its animation once and removes itself, lets every tap and stroke through to what lies below,
// and shows its text in the selected language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptedInput.h"
#include "flow/MainManager.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "screens/NotEnoughPopup.h"
#include "support/RealMainScene.h"

namespace {

using platform::Vector2;

class OverlayNoticeTest : public testing_support::RealMainScene {
 protected:
  OverlayNoticeTest() {
    main().currentLevel = 0;
    main().ChangeState(State::InGameReady);
    h.RunFrames(30);
  }

  // Whether a tap at the centre of the overlay's box would land on the overlay itself.
  bool CatchesPointer(platform::GameObject& overlay) {
    auto* box = overlay.FindChild("Box");
    EXPECT_NE(box, nullptr);
    if (!box) return true;
    const Vector2 centre =
        platform::RectTransform::ScreenCenter(*box->GetComponent<platform::RectTransform>());
    for (auto* hit = platform::EventSystem::current()->Raycast(centre); hit; hit = hit->parent())
      if (hit == &overlay) return true;
    return false;
  }
};

TEST_F(OverlayNoticeTest, EachNoticeShowsItsLocalisedTextLetsInputThroughAndRemovesItself) {
  struct Case {
    const char* what;
    void (MainManager::*open)();
    OverlayHandle MainManager::*handle;
    const char* key;
    const char* english;
    float timeScale;  // the notice runs on real time: also while the game stands still
  };
  const Case cases[] = {
      {"not hand", &MainManager::OpenNotHandPopup, &MainManager::NotHandPopupHandle,
       "NOTICE_NOT_HAND", "Draw through the hand!", 1},
      {"not enough gold", &MainManager::OpenNotEnoughGold, &MainManager::NotEnoughPopupHandle,
       "NOTICE_NOT_ENOUGH_GOLD", "Not enough gold", 0},
  };
  platform::Localization::SetSelectedLocale("ko");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Time::SetTimeScale(c.timeScale);
    (main().*c.open)();
    h.RunFrames(2);
    OverlayHandle& handle = main().*c.handle;
    auto* overlay = handle.instance();
    ASSERT_NE(overlay, nullptr);
    const std::string name = overlay->name();
    const auto* message = overlay->FindChild("Box/Message")->GetComponent<platform::Text>();
    EXPECT_EQ(message->text, platform::Localization::GetString(c.key));
    EXPECT_NE(message->text, c.english);
    EXPECT_FALSE(CatchesPointer(*overlay));

    h.RunSeconds(2.5);
    EXPECT_FALSE(handle.IsValid()) << "gone after one run of its animation";
    EXPECT_EQ(main().popupCanvas2->FindChild(name), nullptr);
    EXPECT_TRUE(platform::EventSystem::enabled());
    EXPECT_FALSE(MainManager::isBlockBack);
    (main().*c.open)();
    h.RunFrames(2);
    EXPECT_NE(handle.instance(), nullptr) << "and it can show again";
    handle.Release();
    h.RunFrames(2);
  }
  platform::Time::SetTimeScale(1);
}

TEST_F(OverlayNoticeTest, AStrokeDrawnThroughTheNoticeIsAccepted) {
  // Wide of the hand: rejected with the notice.
  h.Stroke(app::ScriptedInput::Densify({{120, 980}, {600, 980}}, 8));
  h.RunFrames(2);
  auto* notice = main().NotHandPopupHandle.instance();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(main().currentState(), State::InGameReady);
  // Through the hand and right across the notice's box, while it is still shown.
  h.Stroke(app::ScriptedInput::Densify({{390, 840}, {350, 810}, {150, 450}}, 8));
  ASSERT_TRUE(main().NotHandPopupHandle.IsValid()) << "the notice is still up";
  EXPECT_TRUE(h.RunUntil([&] { return main().currentState() == State::InGame; }, 10))
      << "the stroke is accepted whole";
  EXPECT_TRUE(h.RunUntil([&] { return !main().NotHandPopupHandle.IsValid(); }, 150))
      << "and the notice does not follow into the run";
}

TEST_F(OverlayNoticeTest, AShortageThatCallsTheShopLocksInputWhileItPlays) {
  auto* go = h.scene().CreateGameObject("Shortage", main().popupCanvas2.get());
  auto* anim = go->AddComponent<platform::Animator>();
  anim->controller = platform::AssetReference("overlay_not_enough_gold_anim");
  anim->updateMode = platform::AnimatorUpdateMode::UnscaledTime;
  auto* popup = go->AddComponent<NotEnoughPopup>();
  popup->anim = anim;
  popup->isCallShop = true;
  h.RunFrames(2);
  EXPECT_FALSE(platform::EventSystem::enabled());
  EXPECT_TRUE(MainManager::isBlockBack);
  h.PressBack();
  EXPECT_EQ(main().currentState(), State::InGameReady) << "the back key is ignored";

  h.RunSeconds(2.5);
  EXPECT_TRUE(platform::EventSystem::enabled());
  EXPECT_FALSE(MainManager::isBlockBack);
  EXPECT_TRUE(main().InGameShopHandle.IsValid()) << "the ready screen leads to the gold shop";
  EXPECT_EQ(main().popupCanvas2->FindChild("Shortage"), nullptr);
}

}  // namespace
