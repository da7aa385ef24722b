#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/PayoutService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "play/CharacterControl.h"
#include "play/LevelManager.h"
#include "schema/ShopDataList.h"
#include "screens/ScreensFixture.h"
#include "screens/ShopItemCell.h"
#include "screens/TicketButton.h"

namespace screens_test {
namespace {

// The HUD's speed buttons over a running stand-in run.
class TicketButtonTest : public ScreensFixture {
 protected:
  void SetUp() override {
    Boot();
    main().ChangeState(State::InGame);
    character().directorStopped = false;
    h.RunFrame();
  }
  platform::GameObject* Speed(const char* name) {
    return canvas(3)->FindChild(std::string("PlayMenu/Speed/") + name);
  }
  TicketButton* Button(const char* name) { return Speed(name)->GetComponent<TicketButton>(); }
  std::string Look(const char* name) { return Button(name)->animator->GetCurrentStateName(); }
  std::string Count(const char* name) { return Button(name)->ticketText->text; }
  void Press(const char* name) { Tap(Speed(name)); }
  void Give(const char* code, int count) {
    profile().SetInventoryItem(code, count);
    // The HUD shows counts as of its last refresh; a payout refreshes it.
    PayoutService::ItemPay("none", 1);
    h.RunFrame();
  }
};

TEST_F(TicketButtonTest, ATicketIsSpentOncePerAttemptSeries) {
  Give("Ticket01", 2);
  EXPECT_EQ(Look("BtnSpeed10"), "Playing");
  EXPECT_EQ(Look("BtnSpeed15"), "Normal");
  EXPECT_EQ(Count("BtnSpeed15"), "2");

  Press("BtnSpeed15");
  EXPECT_FLOAT_EQ(character().speed, 1.5f);
  EXPECT_EQ(profile().GetInventoryItem("Ticket01")->Count, 1);
  EXPECT_EQ(Count("BtnSpeed15"), "1");
  EXPECT_TRUE(LevelManager::UseTicket15);
  EXPECT_EQ(Look("BtnSpeed15"), "Playing");
  EXPECT_EQ(Look("BtnSpeed10"), "Normal") << "one speed plays at a time";

  Press("BtnSpeed10");
  EXPECT_FLOAT_EQ(character().speed, 1.0f);
  Press("BtnSpeed15");
  EXPECT_FLOAT_EQ(character().speed, 1.5f);
  EXPECT_EQ(profile().GetInventoryItem("Ticket01")->Count, 1) << "already paid in this attempt";
}

TEST_F(TicketButtonTest, PressingTheCurrentSpeedOrPressingWhileStoppedDoesNothing) {
  Give("Ticket01", 1);
  int changes = 0;
  CharacterControl::onSpeedChange.Add([&] { ++changes; });
  Press("BtnSpeed10");
  EXPECT_EQ(changes, 0);

  character().directorStopped = true;
  Press("BtnSpeed15");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(profile().GetInventoryItem("Ticket01")->Count, 1);
}

// Without a ticket either faster speed freezes the run and opens the ticket shop; buying a pack
// for gold in its cell closes it, the run goes on and the button shows the new tickets.
TEST_F(TicketButtonTest, WithoutTicketsTheShopOpensAtTimeScaleZeroAndAPurchaseClosesIt) {
  struct Case {
    const char* button;
    const char* shopEntry;  // three tickets of the button's kind
  };
  for (const Case c : {Case{"BtnSpeed15", "SHOP301"}, Case{"BtnSpeed20", "SHOP302"}}) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(Look(c.button), "Disabled");
    EXPECT_EQ(Count(c.button), "0");

    Press(c.button);
    EXPECT_EQ(popupName(), "Shop_Play");
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(character().speed, 1.0f);

    const auto price =
        static_cast<uint32_t>(std::lround(profile().shopDataList->FindShopData(c.shopEntry)->cost));
    profile().gold = price + 7;
    Tap(std::string("Panel/Cells/") + c.shopEntry + "/Btn");
    h.RunFrame();
    EXPECT_EQ(profile().gold, 7u);
    EXPECT_EQ(popupName(), "None");
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(Look(c.button), "Normal");
    EXPECT_EQ(Count(c.button), "3");
    EXPECT_EQ(Look("BtnSpeed10"), "Playing");
    h.RunSeconds(0.2);  // the shop cells' click guard
  }
}

// The ticket shop offers every ticket pack of the catalogue, each cell with its price or its
// advertisement.
TEST_F(TicketButtonTest, TheTicketShopHoldsTheCataloguesTicketOffers) {
  Press("BtnSpeed15");
  ASSERT_EQ(popupName(), "Shop_Play");
  std::vector<std::string> ids;
  for (auto* cell : popupGo()->GetComponentsInChildren<ShopItemCell>()) {
    ids.push_back(cell->shopID);
    ASSERT_NE(cell->currentData, nullptr) << cell->shopID;
    if (cell->currentData->CostType == ShopCostType::Gold) {
      EXPECT_EQ(cell->cost->text, std::to_string(static_cast<int>(cell->currentData->cost)));
    }
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"SHOP301", "SHOP302", "SHOP303", "SHOP304"}));
}

TEST_F(TicketButtonTest, ClosingTheTicketShopLetsTheRunGoOnAndBackPausesAgain) {
  Press("BtnSpeed15");
  ASSERT_EQ(popupName(), "Shop_Play");
  h.PressBack();
  h.RunFrame();
  EXPECT_EQ(popupName(), "None");
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  h.PressBack();
  h.RunFrame();
  EXPECT_EQ(popupName(), "Pause");
}

TEST_F(TicketButtonTest, APaidSpeedStaysAvailableWithoutTicketsUntilTheLevelIsLeft) {
  Give("Ticket02", 1);
  Press("BtnSpeed20");
  EXPECT_FLOAT_EQ(character().speed, 2.0f);
  EXPECT_EQ(Count("BtnSpeed20"), "0");
  // A retry shows the HUD again: the speed is still paid for.
  main().ChangeState(State::InGameReady);
  main().ChangeState(State::InGame);
  h.RunFrame();
  EXPECT_EQ(Look("BtnSpeed20"), "Normal");
  EXPECT_EQ(Look("BtnSpeed10"), "Playing");
  Press("BtnSpeed20");
  EXPECT_FLOAT_EQ(character().speed, 2.0f);
  EXPECT_EQ(popupName(), "None");
}

}  // namespace
}  // namespace screens_test
