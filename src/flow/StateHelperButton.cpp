/*
 * Lets a UI button run a StateHelper action chosen by name in data. Awake checks the name,
 * OnEnable hooks the button's click, and each click looks the name up in a shared table and calls
 * the entry with the component's integer argument. OnDisable takes the hook away again.
 */
#include "flow/StateHelperButton.h"

#include <functional>
#include <map>

#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/ui/Button.h"

PLATFORM_REGISTER_COMPONENT(StateHelperButton);

namespace {

using Action = std::function<void(StateHelper&, int)>;

// The table is built on the first call and shared by all buttons. Every entry has the same
// signature, so those that need no argument ignore the integer. OpenPopup reads it as a popup
// index, ChangeState as a state value, and RetryUseHintGold as a sale flag where any value but 0
// means on sale. A new action needs an entry here before a button can name it.
const std::map<std::string, Action, std::less<>>& Actions() {
  static const std::map<std::string, Action, std::less<>> actions = {
      {"Retry", [](StateHelper& s, int) { s.Retry(); }},
      {"RetryAdBonus", [](StateHelper& s, int) { s.RetryAdBonus(); }},
      {"RetryUseHint", [](StateHelper&, int) { StateHelper::RetryUseHint(); }},
      {"RetryUseHintGold",
       [](StateHelper&, int sale) { StateHelper::RetryUseHintGold(sale != 0); }},
      {"RetryUseHintAD", [](StateHelper&, int) { StateHelper::RetryUseHintAD(); }},
      {"NextLevel", [](StateHelper& s, int) { s.NextLevel(); }},
      {"GotoReady", [](StateHelper& s, int) { s.GotoReady(); }},
      {"GotoReadyHome", [](StateHelper& s, int) { s.GotoReadyHome(); }},
      {"GotoHome", [](StateHelper& s, int) { s.GotoHome(); }},
      {"GotoGoldShop", [](StateHelper& s, int) { s.GotoGoldShop(); }},
      {"ClosePopup", [](StateHelper& s, int) { s.ClosePopup(); }},
      {"OpenPause", [](StateHelper& s, int) { s.OpenPause(); }},
      {"OpenPopup", [](StateHelper& s, int popup) { s.OpenPopup(popup); }},
      {"Button_Play_15", [](StateHelper& s, int) { s.Button_Play_15(); }},
      {"Button_Play_20", [](StateHelper& s, int) { s.Button_Play_20(); }},
      {"SetPlaySpeed_10", [](StateHelper& s, int) { s.SetPlaySpeed_10(); }},
      {"SetPlaySpeed_15", [](StateHelper& s, int) { s.SetPlaySpeed_15(); }},
      {"SetPlaySpeed_20", [](StateHelper& s, int) { s.SetPlaySpeed_20(); }},
      {"TestStop", [](StateHelper& s, int) { s.TestStop(); }},
      {"TestStart", [](StateHelper& s, int) { s.TestStart(); }},
      {"ShareStatic", [](StateHelper&, int) { StateHelper::ShareStatic(); }},
      {"PrologueEndStatic", [](StateHelper&, int) { StateHelper::PrologueEndStatic(); }},
      {"OpenIngameGoldShop", [](StateHelper& s, int) { s.OpenIngameGoldShop(); }},
      {"CloseTutorial", [](StateHelper& s, int) { s.CloseTutorial(); }},
      {"ChangeState",
       [](StateHelper&, int state) {
         // Goes straight to MainManager, as StateHelper has no general state change.
         if (MainManager::instance) MainManager::instance->ChangeState(state);
       }},
  };
  return actions;
}

}  // namespace

bool StateHelperButton::IsKnown(const std::string& name) { return Actions().contains(name); }

// True means only that the name was found and its action called. An action's own result is
// dropped, so a hint retry refused for lack of stock still gives true.
bool StateHelperButton::Invoke() const {
  auto it = Actions().find(action);
  if (it == Actions().end()) return false;
  StateHelper helper;  // holds no state: any instance acts the same
  it->second(helper, argument);
  return true;
}

// Reports a wrong name as soon as the object wakes, since a click on it would fail silently.
void StateHelperButton::Awake() {
  if (!IsKnown(action))
    platform::Debug::LogError("button '" + gameObject().path() + "' names no action '" + action +
                              "'");
}

void StateHelperButton::OnEnable() {
  button_ = gameObject().GetComponent<platform::Button>();
  if (!button_) return;
  // The listener captures this component, so its handle is kept for OnDisable to remove it.
  listener_ = button_->onClick.Add([this] { Invoke(); });
}

void StateHelperButton::OnDisable() {
  if (button_) button_->onClick.Remove(listener_);
  // Cleared so that the next OnEnable starts from a fresh lookup.
  button_ = nullptr;
}
