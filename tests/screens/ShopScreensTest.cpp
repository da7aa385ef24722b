// The shop screen, its cells and the shortage overlay's way to the gold tab, on the shipped main
// scene and catalogue.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "economy/ParticleFly.h"
#include "flow/StateHelper.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/GoldUpdater.h"
#include "profile/GpgsManager.h"
#include "schema/ShopDataList.h"
#include "screens/ScreensFixture.h"
#include "screens/ShopItemCell.h"
#include "screens/ShopMenu.h"
#include "screens/ShopMotionItem.h"
#include "services/ADManager.h"

namespace screens_test {
namespace {

class ShopScreensTest : public ScreensFixture {
 protected:
  void OpenShop() {
    Boot();
    main().ChangeState(State::Shop);
    h.RunFrames(2);
    ASSERT_NE(ShopMenu::instance.get(), nullptr);
  }
  ShopMenu& shop() { return *ShopMenu::instance; }
  platform::GameObject* Shop(const std::string& path) { return canvas(1)->FindChild(path); }
  ShopItemCell* Cell(const std::string& tab, const std::string& id) {
    platform::GameObject* go = Shop(tab + "/" + id);
    return go ? go->GetComponent<ShopItemCell>() : nullptr;
  }
  int Hints() {
    const InventoryItem* item = profile().GetInventoryItem("Hint");
    return item ? item->Count : 0;
  }
  // The shipped price of entry `id` in gold.
  uint32_t Price(const char* id) {
    return static_cast<uint32_t>(std::lround(profile().shopDataList->FindShopData(id)->cost));
  }
  int Coins() {
    auto* ps = ParticleFly::instance[0]->gameObject().GetComponent<platform::ParticleSystem>();
    return ps->particleCount();
  }
};

TEST_F(ShopScreensTest, ATabShowsItsContentRaisedInTheSelectedColour) {
  OpenShop();
  for (int s : {2, 0, 1}) {
    SCOPED_TRACE(s);
    Tap(&shop().rect[static_cast<size_t>(s)]->gameObject());
    EXPECT_EQ(shop().selectedTab(), s);
    for (int t = 0; t < 3; ++t) {
      const auto i = static_cast<size_t>(t);
      EXPECT_FLOAT_EQ(shop().rect[i]->anchoredPosition.y, t == s ? 0.0f : -20.0f) << t;
      EXPECT_EQ(shop().bg[i]->color, t == s ? shop().selectedColor : platform::Color::White()) << t;
      EXPECT_EQ(shop().contents[i]->activeSelf(), t == s) << t;
    }
  }
  // Other indices leave the selection alone.
  ShopMenu::SelectTab(3);
  ShopMenu::SelectTab(-1);
  EXPECT_EQ(shop().selectedTab(), 1);
}

TEST_F(ShopScreensTest, TheGoldShopActionOpensTheShopOnItsFirstTab) {
  OpenShop();
  ShopMenu::SelectTab(2);
  main().ChangeState(State::Main);
  h.RunFrame();
  StateHelper::GotoGoldShopStatic();
  h.RunFrame();
  EXPECT_EQ(main().currentState(), State::Shop);
  EXPECT_EQ(shop().selectedTab(), 0);
}

// Seven motion entries make three rows, 270 apart; the grid's height grows by 275 a row.
TEST_F(ShopScreensTest, TheMotionGridLaysOutTheCatalogueMotionsInRowsOfThree) {
  auto list = std::make_shared<ShopDataList>(*profile().shopDataList);
  std::erase_if(list->shopDatas, [](const ShopData& d) {
    return d.Category == ShopCategory::Win || d.Category == ShopCategory::Ready;
  });
  for (int i = 0; i < 7; ++i) {
    ShopData d;
    d.Id = "SHOP77" + std::to_string(i);
    d.Category = i % 2 ? ShopCategory::Win : ShopCategory::Ready;
    d.CostType = i == 6 ? ShopCostType::AD : ShopCostType::Gold;
    d.cost = i == 6 ? 2 : 10;
    d.item_key = {i % 2 ? "M_win" : "M_idle"};
    d.item_value = {"motion_" + std::to_string(i)};
    list->shopDatas.push_back(d);
  }
  profile().shopDataList = list;
  OpenShop();

  ASSERT_EQ(shop().motionItems.size(), 7u);
  // Showing the grid makes the advertisement counters, at 0; gold motions have none.
  ASSERT_NE(profile().GetInventoryItem("AD_SHOP776"), nullptr);
  EXPECT_EQ(profile().GetInventoryItem("AD_SHOP776")->Count, 0);
  EXPECT_EQ(profile().GetInventoryItem("AD_SHOP770"), nullptr);
  EXPECT_FLOAT_EQ(shop().motionContents->sizeDelta.y, 825.0f);
  const platform::Vector2 expected[] = {{-230, -150}, {0, -150},   {230, -150}, {-230, -420},
                                        {0, -420},    {230, -420}, {-230, -690}};
  for (size_t k = 0; k < 7; ++k) {
    auto* r = shop().motionItems[k]->gameObject().GetComponent<platform::RectTransform>();
    EXPECT_FLOAT_EQ(r->anchoredPosition.x, expected[k].x) << k;
    EXPECT_FLOAT_EQ(r->anchoredPosition.y, expected[k].y) << k;
    EXPECT_EQ(shop().motionItems[k]->currentData->Id, "SHOP77" + std::to_string(k))
        << "catalogue order";
  }

  // A bought motion shows as owned and cannot be bought twice.
  profile().gold = 100;
  const std::vector<uint8_t> beforeBuying = profile().SaveToByte();
  ShopMotionItem* cell = shop().motionItems[0].get();
  ASSERT_TRUE(cell->btn->IsInteractable());
  Tap(&cell->gameObject());
  EXPECT_EQ(profile().gold, 90u);
  ASSERT_NE(profile().GetInventoryItem("SHOP770"), nullptr);
  EXPECT_FALSE(cell->btn->IsInteractable());
  EXPECT_TRUE(cell->goReceived->activeSelf());

  // A cloud copy from before the purchase offers the motion again.
  ASSERT_TRUE(GpgsManager::ReplaceLocalSave(beforeBuying));
  EXPECT_TRUE(cell->goCostGold->activeSelf());
  EXPECT_TRUE(cell->btn->IsInteractable());
}

// A gold cell charges the rounded price once per click guard and pays the entry; short of the
// price the shortage overlay opens and nothing changes.
TEST_F(ShopScreensTest, AGoldCellChargesThePriceOrOpensTheShortageOverlay) {
  struct Case {
    int extra;  // gold beyond the price
    bool pays;
  };
  for (const Case c : {Case{0, true}, Case{-1, false}}) {
    const uint32_t gold = Price("SHOP604") + c.extra;
    SCOPED_TRACE(gold);
    profile().gold = gold;
    GoldUpdater::lastGold = gold;
    if (!ShopMenu::instance) OpenShop();
    ShopMenu::SelectTab(1);
    h.RunFrames(2);
    ShopItemCell* cell = Cell("Content_Gold", "SHOP604");
    ASSERT_NE(cell, nullptr);
    const int hints = Hints();
    Tap(&cell->btn->gameObject());
    EXPECT_EQ(profile().gold, c.pays ? 0u : gold);
    EXPECT_EQ(Hints(), hints + (c.pays ? 1 : 0));
    EXPECT_EQ(main().NotEnoughPopupHandle.IsValid(), !c.pays);
    h.RunUntil([&] { return !main().NotEnoughPopupHandle.IsValid(); }, 600);
    h.RunSeconds(0.2);
  }
}

TEST_F(ShopScreensTest, TwoClicksWithinAHundredMillisecondsPayOnce) {
  const uint32_t price = Price("SHOP604");
  profile().gold = 10 * price;
  OpenShop();
  ShopMenu::SelectTab(1);
  h.RunFrames(2);
  ShopItemCell* cell = Cell("Content_Gold", "SHOP604");
  ASSERT_NE(cell, nullptr);
  const int hints = Hints();
  cell->OnClick();
  h.RunSeconds(0.05);
  cell->OnClick();
  Cell("Content_Gold", "SHOP605")->OnClick();  // the guard is shared by every cell
  EXPECT_EQ(profile().gold, 9 * price);
  EXPECT_EQ(Hints(), hints + 1);
  h.RunSeconds(0.06);
  cell->OnClick();
  EXPECT_EQ(profile().gold, 8 * price);
  EXPECT_EQ(Hints(), hints + 2);
}

// "SHOP200" taken at 10:00 waits until 10:00 the next day, counting down on the cell; the
// countdown is worked out from the stamp, so hiding the shop does not reset it.
TEST_F(ShopScreensTest, TheDailyFreeGoldCountsDownUntilTheNextDay) {
  OpenShop();
  ShopMenu::SelectTab(1);
  h.RunFrames(2);
  ShopItemCell* cell = Cell("Content_Gold", "SHOP200");
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->btn->IsInteractable());
  EXPECT_FALSE(cell->goFreeDay->activeSelf());
  const uint32_t before = profile().gold;

  Tap(&cell->btn->gameObject());
  h.RunFrame();
  EXPECT_EQ(profile().gold,
            before + std::stoul(profile().shopDataList->FindShopData("SHOP200")->item_value[0]));
  EXPECT_TRUE(cell->goFreeDay->activeSelf());
  EXPECT_EQ(cell->textFreeDay->text, "23:59:59");
  EXPECT_FALSE(cell->btn->IsInteractable());
  EXPECT_EQ(cell->btn->disabledTrigger, "Normal") << "the locked button keeps its normal look";
  EXPECT_GE(Coins(), 1) << "the coins fly to the gold display";
  for (const auto& mark : main().shop200_mark) EXPECT_FALSE(mark->activeSelf());

  // Hidden an hour, shown again: the countdown goes on from the stamp.
  main().ChangeState(State::Main);
  h.clock().AdvanceSeconds(3600.0);
  h.RunFrame();
  main().ChangeState(State::Shop);
  h.RunFrames(2);
  EXPECT_EQ(cell->textFreeDay->text, "23:00:00");
  EXPECT_FALSE(cell->btn->IsInteractable());

  // At 10:00 the next day the cell can be taken again.
  h.clock().AdvanceSeconds(23 * 3600.0);
  h.RunSeconds(0.6);
  EXPECT_FALSE(cell->goFreeDay->activeSelf());
  EXPECT_TRUE(cell->btn->IsInteractable());
  EXPECT_EQ(cell->btn->disabledTrigger, "Disabled");
}

TEST_F(ShopScreensTest, AdvertisementCellsWaitForAnAdvertisementAndPayOnlyWhenOneIsWatched) {
  OpenShop();
  ShopMenu::SelectTab(1);
  h.RunSeconds(1);
  ShopItemCell* cell = Cell("Content_Gold", "SHOP201");
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(ADManager::Status(), ADStatus::READY);
  EXPECT_TRUE(cell->btn->IsInteractable());
  const uint32_t gold = profile().gold;
  auto houseAd = [] { return platform::GameObject::Find("HouseAd"); };

  // Closed early: nothing is paid; every advertisement cell greys while the next one loads.
  Tap(&cell->btn->gameObject());
  ASSERT_NE(houseAd(), nullptr);
  h.RunSeconds(1);
  Tap(houseAd()->FindChild("BtnClose"));
  h.RunFrames(2);
  EXPECT_EQ(profile().gold, gold);
  for (const char* id : {"SHOP201", "SHOP202"})
    EXPECT_FALSE(Cell("Content_Gold", id)->btn->IsInteractable()) << id;

  // Watched to the end: this cell's entry is paid, once.
  h.RunSeconds(1);
  ASSERT_TRUE(cell->btn->IsInteractable());
  Tap(&cell->btn->gameObject());
  h.RunSeconds(6);
  Tap(houseAd()->FindChild("BtnClose"));
  h.RunFrames(2);
  EXPECT_GT(profile().gold, gold);
  EXPECT_EQ(houseAd(), nullptr);
}

TEST(ShopItemCellRulesTest, CountdownTextAndFlyInCounts) {
  EXPECT_EQ(ShopItemCell::FormatRemaining(86399.9), "23:59:59");
  EXPECT_EQ(ShopItemCell::FormatRemaining(86400.0), "23:59:59") << "a whole day, days not shown";
  EXPECT_EQ(ShopItemCell::FormatRemaining(3661.5), "01:01:01");
  EXPECT_EQ(ShopItemCell::FormatRemaining(0.4), "00:00:00");

  struct Case {
    const char* key;
    long long amount;
    int count;
  };
  const Case cases[] = {{"Gold", 3000, 50}, {"Gold", 90, 10}, {"Gold", 600, 20},
                        {"Hint", 0, 1},     {"Hint", 3, 3},   {"Ticket01", 15, 10},
                        {"Ticket02", 1, 1}, {"Skin", 5, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ShopItemCell::ParticleCount(c.key, c.amount), c.count) << c.key << " " << c.amount;
}

// The shortage overlay locks taps and the back key while it plays, then leads on by state.
TEST_F(ShopScreensTest, TheShortageOverlayLeadsToTheGoldTabOrTheInGameGoldShop) {
  OpenShop();
  ShopMenu::SelectTab(0);
  main().OpenNotEnoughGold();
  h.RunFrames(2);
  EXPECT_FALSE(platform::EventSystem::enabled());
  EXPECT_TRUE(MainManager::isBlockBack);
  h.PressBack();
  EXPECT_EQ(main().currentState(), State::Shop) << "the back key is ignored while locked";
  ASSERT_TRUE(h.RunUntil([&] { return !main().NotEnoughPopupHandle.IsValid(); }, 600));
  EXPECT_EQ(shop().selectedTab(), 1);
  EXPECT_TRUE(platform::EventSystem::enabled());
  EXPECT_FALSE(MainManager::isBlockBack);
  EXPECT_FALSE(main().InGameShopHandle.IsValid());

  main().ChangeState(State::Main);
  h.RunFrame();
  main().OpenNotEnoughGold();
  ASSERT_TRUE(h.RunUntil([&] { return !main().NotEnoughPopupHandle.IsValid(); }, 600));
  EXPECT_FALSE(main().InGameShopHandle.IsValid()) << "nothing further opens on the main menu";
  EXPECT_EQ(main().currentState(), State::Main);

  main().ChangeState(State::InGameReady);
  h.RunFrames(2);
  main().OpenNotEnoughGold();
  ASSERT_TRUE(h.RunUntil([&] { return !main().NotEnoughPopupHandle.IsValid(); }, 600));
  EXPECT_TRUE(main().InGameShopHandle.IsValid()) << "the ready screen leads to the gold shop";
}

// With no hint left the in-game hint shop opens over the ready screen; its cells sell hints and
// its close button takes it away.
TEST_F(ShopScreensTest, TheInGameHintShopSellsHintsAndCloses) {
  const uint32_t price = Price("SHOP604");
  profile().gold = price + 70;
  GoldUpdater::lastGold = price + 70;
  Boot();
  main().ChangeState(State::InGameReady);
  h.RunFrames(2);
  main().OpenInGameHintShop();
  ASSERT_TRUE(h.RunUntil([&] { return main().InGameHintHandle.instance() != nullptr; }, 60));
  platform::GameObject* overlay = main().InGameHintHandle.instance();
  h.RunFrames(20);
  auto* cell = overlay->FindChild("Panel/SHOP604")->GetComponent<ShopItemCell>();
  const int hints = Hints();
  Tap(&cell->btn->gameObject());
  EXPECT_EQ(profile().gold, 70u);
  EXPECT_EQ(Hints(), hints + 1);
  h.RunSeconds(1.0);
  EXPECT_EQ(overlay->FindChild("DisplayGold/Value")->GetComponent<platform::Text>()->text, "70")
      << "the coins reached the overlay's gold display";

  Tap(overlay->FindChild("Panel/BtnClose"));
  h.RunFrame();
  EXPECT_FALSE(main().InGameHintHandle.IsValid());
}

}  // namespace
}  // namespace screens_test
