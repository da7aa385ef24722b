#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/MainSceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "play/LevelManager.h"
#include "play/LevelManagerSession.h"

namespace screens_test {

// The shipped main scene on a settled profile, with the flow's session calls going to the
// static level session (as in the game), and taps on objects by path.
class ScreensFixture : public flow_test::MainSceneFixture {
 protected:
  ScreensFixture() {
    LevelSessionLink::SetCurrent(std::make_unique<LevelManagerSession>());
    session = nullptr;
    SettledProfile();
  }

  // Boots the main scene and starts a run of `level` from its ready screen.
  void StartRun(int level = 0) {
    Boot();
    main().currentLevel = level;
    main().ChangeState(State::InGameReady);
    main().GameStart();
  }
  // A pointer tap at the centre of `go`'s rectangle, then one frame.
  void Tap(platform::GameObject* go) {
    ASSERT_NE(go, nullptr);
    auto* rect = go->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr) << go->path();
    platform::Input::Tap(platform::RectTransform::ScreenCenter(*rect));
    h.RunFrame();
  }
  void Tap(const std::string& pathInPopup) {
    ASSERT_NE(popupGo(), nullptr);
    Tap(popupGo()->FindChild(pathInPopup));
  }
  // Runs frames until the popup slot holds `name`.
  bool WaitForPopup(const std::string& name, int frames = 120) {
    return h.RunUntil([&] { return popupName() == name; }, frames);
  }
};

}  // namespace screens_test
