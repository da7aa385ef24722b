#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/CharacterPlaceholder.h"
#include "play/LevelSessionLink.h"
#include "flow/MainManager.h"
#include "support/StandInLevelSession.h"
#include "platform/assets/SceneManager.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/services/RecordingApplicationService.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"

namespace flow_test {

// The shipped main scene on a fresh profile, with a recording application service and the
// stand-in level session. `Boot` loads the scene and runs its first frame.
class MainSceneFixture : public ::testing::Test {
 protected:
  MainSceneFixture() {
    auto app = std::make_unique<platform::RecordingApplicationService>();
    quits = app.get();
    platform::ApplicationService::SetCurrent(std::move(app));
    auto recording = std::make_unique<platform::RecordingAnalyticsService>();
    analytics = recording.get();
    platform::AnalyticsService::SetCurrent(std::move(recording));
    auto stand = std::make_unique<StandInLevelSession>();
    session = stand.get();
    LevelSessionLink::SetCurrent(std::move(stand));
    PlayerData::Instance().Init();
  }

  // The profile as a player who has seen the prologue, with today's daily reward and VIP popup
  // already behind them (so nothing opens at start-up unless a test wants it).
  void SettledProfile() {
    auto& p = profile();
    p.SetInventoryItem("prologue", 1);
    p.lastDailyReward = h.clock().Today();
    p.lastVipShow = h.clock().Now();
  }

  // Loads the main scene with a recording stand-in in place of the character rig, so the tests
  // see what the flow asks of the character.
  void Boot() {
    platform::SceneManager::LoadSceneNow("Main");
    auto* standIn = h.scene().Attach(std::make_unique<platform::GameObject>("CharacterStandIn"));
    standIn->AddComponent<CharacterPlaceholder>()->levels = 20;
    main().characterControl = standIn;
    h.RunFrame();
  }

  PlayerData& profile() { return PlayerData::Instance(); }
  MainManager& main() { return *MainManager::instance; }
  CharacterPlaceholder& character() {
    return *main().characterControl->GetComponent<CharacterPlaceholder>();
  }
  platform::GameObject* popupGo() { return main().currentPopupGo.get(); }
  std::string popupName() {
    return main().currentPopup.RuntimeKeyIsValid() ? std::string(PopupName(main().currentPopupIdx))
                                                   : "None";
  }
  platform::GameObject* canvas(int i) { return main().canvasScene[i].get(); }
  // "name key=value …" of each analytics event sent so far, without the ready screen's reports
  // of its own opening (a level's first start and "Total"), which these tests do not watch.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (auto& e : analytics->events) {
      if (e.name.rfind("GameStart", 0) == 0) continue;
      if (e.name.rfind("Ready", 0) == 0 && !e.params.empty() && e.params[0].first == "Total")
        continue;
      std::string line = e.name;
      for (auto& [k, v] : e.params) line += " " + k + "=" + v;
      out.push_back(line);
    }
    return out;
  }

  testing_support::Harness h;
  platform::RecordingApplicationService* quits = nullptr;
  platform::RecordingAnalyticsService* analytics = nullptr;
  StandInLevelSession* session = nullptr;
};

}  // namespace flow_test
