/*
 * Drives the shop's skin grid and a single motion cell through taps, advertisement rewards and a
 * cloud load, then compares the cells with the profile. The skin tests boot the screens, switch to
 * the character state and read badges, background colour and preview animation, which together
 * tell whether a skin is worn, owned or still to be got. Profile changes that the cells must show
 * from the start are made before the screen is shown. Taps on cells pass a short click guard, so
 * time has to run between two that should both count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/MotionSelector.h"
#include "economy/PayoutService.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/GameObject.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/GpgsManager.h"
#include "schema/ShopDataList.h"
#include "screens/CharacterMenu.h"
#include "screens/ScreensFixture.h"
#include "screens/ShopMotionItem.h"
#include "screens/ShopSkinItem.h"

namespace screens_test {
namespace {

// Catalogue prices, read rather than written in, since the catalogue's prices are content.
template <class Profile>
uint32_t Price(const Profile& profile, const char* id) {
  // lround goes to the nearest whole number, where a bare cast would cut a cost just below an
  // integer down by one. The id must be in the catalogue, as the entry is used straight away.
  return static_cast<uint32_t>(std::lround(profile.shopDataList->FindShopData(id)->cost));
}

// The character screen of the shipped main scene.
class CharacterMenuTest : public ScreensFixture {
 protected:
  // Returns void because ASSERT_NE can only be used in a void function. The frame after the state
  // change lets the screen come up before its instance is checked.
  void Show() {
    main().ChangeState(State::Character);
    h.RunFrame();
    ASSERT_NE(CharacterMenu::instance.get(), nullptr);
  }
  CharacterMenu& menu() { return *CharacterMenu::instance; }
  // Cells follow the catalogue's skin order, counted from 0. at() throws on a bad index, so a
  // short grid ends in a test failure and not in a stray read.
  ShopSkinItem& Cell(int k) { return *menu().itemList.at(static_cast<size_t>(k)); }
  // Reads track 0, and gives an empty string when nothing plays there, so a missing animation
  // shows up as a failed comparison.
  std::string Animation(int k) {
    auto* entry = Cell(k).preview->state()->GetCurrent(0);
    return entry ? entry->animation().name : "";
  }
  // Joins the names of the active badges, each followed by a space, in the order listed here.
  // Comparing with "Used " therefore also proves that the other four are hidden.
  std::string Badges(int k) {
    std::string out;
    for (auto* b : {&Cell(k).goCostGold, &Cell(k).goPackage, &Cell(k).goSelect, &Cell(k).goUsed,
                    &Cell(k).goCostAD})
      out += (*b)->activeSelf() ? (*b)->name() + " " : "";
    return out;
  }
  platform::Color Background(int k) { return Cell(k).bgImage->color; }
  // Runs the guard out after the tap, so two calls in a row both count: the first can buy a skin
  // and the second wear it.
  void TapCell(int k) {
    Tap(&Cell(k).gameObject());
    h.RunSeconds(0.2);  // past the click guard
  }
  // Saves are written off the frame: wait for them before looking at the file.
  void ForgetSave() {
    // A write still under way could put the file back after the removal, and Saved would then
    // report an old save as a new one.
    platform::Storage::WaitForWrites();
    std::filesystem::remove(PlayerData::SavePath());
  }
  // Checks only that the file exists, so the answer means "saved since then" only after
  // ForgetSave.
  bool Saved() {
    platform::Storage::WaitForWrites();
    return std::filesystem::exists(PlayerData::SavePath());
  }
};

TEST_F(CharacterMenuTest, EveryCatalogueSkinGetsACellShowingItsState) {
  Boot();
  Show();
  ASSERT_EQ(menu().itemList.size(), 5u);
  // basic worn, ninja and pirate for gold, knight for advertisements, samurai in a bundle.
  EXPECT_TRUE(Cell(0).isUsed);
  // The badge, animation and colour go together: worn is "Used", run_01 and colorType[0]; owned
  // but not worn is "Select", walk_01 and colorType[1]; not owned shows how to get it, with
  // idle_01 and colorType[2].
  EXPECT_EQ(Badges(0), "Used ");
  EXPECT_EQ(Animation(0), "basic/run_01");
  EXPECT_EQ(Badges(1), "CostGold ");
  EXPECT_EQ(Cell(1).cost_gold->text, std::to_string(Price(profile(), "SHOP802")));
  EXPECT_EQ(Animation(1), "basic/idle_01");
  EXPECT_EQ(Badges(3), "CostAD ");
  EXPECT_EQ(Cell(3).cost_ad->text, "(0/5)");
  EXPECT_EQ(Badges(4), "Package ");
  EXPECT_EQ(Background(0), Cell(0).colorType[0]);
  EXPECT_EQ(Background(4), Cell(0).colorType[2]);
  for (int k = 0; k < 5; ++k) {
    // The first item_value of a skin entry is the name of the skin in the skeleton, so each
    // preview must wear the skin its own cell offers.
    const std::string skin = Cell(k).currentData->item_value[0];
    EXPECT_EQ(Cell(k).preview->skeleton()->skin()->name, skin);
  }
  EXPECT_EQ(menu().usedItem.get(), &Cell(0));
}

TEST_F(CharacterMenuTest, FourSkinsMakeTwoRows) {
  // The catalogue is held by shared pointer, so the test edits a copy and swaps it in. This comes
  // before Boot so that the cells are made from the shortened list.
  auto list = std::make_shared<ShopDataList>(*profile().shopDataList);
  std::erase_if(list->shopDatas, [](const ShopData& e) { return e.Id == "SHOP805"; });
  profile().shopDataList = list;
  Boot();
  Show();
  ASSERT_EQ(menu().itemList.size(), 4u);
  EXPECT_FLOAT_EQ(menu().Contents->sizeDelta.y, 550);
  // Rows hold three cells, 230 apart. Cell 2 ends the first row at x 230, and cell 3 starts the
  // second at x -230, 270 lower (-150 to -420). Four cells thus need two rows.
  const auto p = Cell(3).gameObject().GetComponent<platform::RectTransform>()->anchoredPosition;
  EXPECT_EQ(p, (platform::Vector2{-230, -420}));
  const auto q = Cell(2).gameObject().GetComponent<platform::RectTransform>()->anchoredPosition;
  EXPECT_EQ(q, (platform::Vector2{230, -150}));
}

TEST_F(CharacterMenuTest, PuttingOnAnOwnedSkinMovesTheMarkAndSaves) {
  // Owned before the screens start, so the cell comes up with "Select" and the first tap wears the
  // skin without a purchase.
  profile().SetInventoryItem("SHOP802", 1);
  Boot();
  Show();
  EXPECT_EQ(Badges(1), "Select ");
  EXPECT_EQ(Animation(1), "basic/walk_01");
  int changes = 0;
  PlayerData::onSkinChange.Add([&] { ++changes; });

  // With the earlier file gone, Saved can be true only if the tap itself wrote a save.
  ForgetSave();
  TapCell(1);
  EXPECT_EQ(profile().SelectedSkin, profile().GetInventoryItemIdx("SHOP802"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(character().skin, "ninja") << "the character is dressed";
  EXPECT_TRUE(Saved());
  EXPECT_EQ(Badges(1), "Used ");
  EXPECT_EQ(Background(1), Cell(1).colorType[0]);
  EXPECT_EQ(Animation(1), "basic/run_01");
  EXPECT_EQ(Badges(0), "Select ") << "the previous skin is owned, not worn";
  EXPECT_EQ(Background(0), Cell(0).colorType[1]);
  EXPECT_EQ(menu().usedItem.get(), &Cell(1));

  // The skin in use again: no change event, but saved all the same.
  ForgetSave();
  TapCell(1);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Saved());
}

TEST_F(CharacterMenuTest, GoldBuysASkinAndAShortageOnlyOpensThePopup) {
  Boot();
  // Enough for the ninja and 100 more, not enough for the pirate.
  const uint32_t gold = Price(profile(), "SHOP802") + 100;
  ASSERT_LT(gold, Price(profile(), "SHOP803"));
  profile().gold = gold;
  Show();
  TapCell(2);  // pirate
  EXPECT_TRUE(main().NotEnoughPopupHandle.IsValid());
  EXPECT_EQ(profile().gold, gold);
  EXPECT_EQ(profile().GetInventoryItem("SHOP803"), nullptr);
  main().NotEnoughPopupHandle.Release();  // the overlay covers the screen until closed
  h.RunFrame();

  TapCell(1);  // ninja
  EXPECT_EQ(profile().gold, 100u);
  EXPECT_NE(profile().GetInventoryItem("SHOP802"), nullptr);
  EXPECT_EQ(Badges(1), "Select ");
  EXPECT_EQ(profile().SelectedSkin, profile().GetInventoryItemIdx("SHOP801"))
      << "bought, not yet worn";
}

TEST_F(CharacterMenuTest, TheClickGuardsOfSkinAndMotionCellsAreSeparate) {
  // Has to cover the ninja's price; if the catalogue ever asks more, the assertion after the first
  // tap stops the test.
  profile().gold = 600;
  Boot();
  Show();
  Tap(&Cell(1).gameObject());  // buys the ninja
  ASSERT_NE(profile().GetInventoryItem("SHOP802"), nullptr);
  // Plain Tap and not TapCell, which would let the guard run out and turn this second tap into
  // wearing the skin.
  Tap(&Cell(1).gameObject());  // within 100 ms: ignored, so not worn
  EXPECT_NE(profile().SelectedSkin, profile().GetInventoryItemIdx("SHOP802"));
  EXPECT_TRUE(ShopSkinItem::isClicked);
  EXPECT_FALSE(ShopMotionItem::isClicked);
  h.RunSeconds(0.2);
  EXPECT_FALSE(ShopSkinItem::isClicked);
  Tap(&Cell(1).gameObject());
  EXPECT_EQ(profile().SelectedSkin, profile().GetInventoryItemIdx("SHOP802"));
}

// A cloud copy that replaces the profile moves the "in use" mark to the loaded profile's skin,
// also while the screen is hidden.
TEST_F(CharacterMenuTest, ACloudLoadShowsTheLoadedSkinInTheGrid) {
  Boot();
  // Taken before the purchase, so these bytes hold a profile that wears basic and has no ninja.
  const std::vector<uint8_t> wearingBasic = profile().SaveToByte();
  profile().gold = Price(profile(), "SHOP802");
  Show();
  TapCell(1);  // buys the ninja
  TapCell(1);  // and wears it
  ASSERT_EQ(Badges(1), "Used ");
  main().ChangeState(State::Main);
  h.RunFrame();

  // The character screen is hidden at this point, and the badges are read before it is shown
  // again, so the load itself has to refresh the cells.
  ASSERT_TRUE(GpgsManager::ReplaceLocalSave(wearingBasic));
  EXPECT_EQ(Badges(0), "Used ");
  EXPECT_EQ(Badges(1), "CostGold ") << "the loaded profile never bought the ninja";
  EXPECT_EQ(menu().usedItem.get(), &Cell(0));
  Show();
  EXPECT_EQ(Animation(0), "basic/run_01");
}

TEST_F(CharacterMenuTest, AdvertisementsCountTowardsASkinAcrossShowings) {
  Boot();
  Show();
  // The entry asks for five views, so four leave it unowned and the fifth grants it. The count
  // lives in the inventory under "AD_" plus the entry's id, apart from the skin's own item.
  for (int i = 0; i < 4; ++i) Cell(3).OnADReward("SHOP804");
  Cell(3).OnADReward("SHOP803");  // another entry: not counted here
  EXPECT_EQ(Cell(3).cost_ad->text, "(4/5)");
  EXPECT_EQ(profile().GetInventoryItem("SHOP804"), nullptr);
  Cell(3).OnADReward("SHOP804");
  EXPECT_NE(profile().GetInventoryItem("SHOP804"), nullptr);
  EXPECT_EQ(profile().GetInventoryItem("AD_SHOP804")->Count, 5) << "the counter is kept";
  EXPECT_EQ(Badges(3), "Select ");
}

// A motion cell of the shop on its own (the shop's grid places them).
class ShopMotionItemTest : public ScreensFixture {
 protected:
  // The cell is placed on canvas 1 with the shop state active, and gets one frame before a test
  // configures it.
  void SetUp() override {
    Boot();
    main().ChangeState(State::Shop);
    auto* go = platform::AssetStore::Instance().Instantiate("shop_motion_cell", canvas(1));
    cell = go->GetComponent<ShopMotionItem>();
    h.RunFrame();
  }
  std::string Badges() {
    std::string out;
    for (auto* b : {&cell->goCostGold, &cell->goCostAD, &cell->goCostPackage, &cell->goReceived})
      out += (*b)->activeSelf() ? (*b)->name() + " " : "";
    return out;
  }
  // Points into the profile's current catalogue, so the result is good only while that list stays
  // in place.
  const ShopData* Entry(const char* id) { return profile().shopDataList->FindShopData(id); }
  ShopMotionItem* cell = nullptr;
};

TEST_F(ShopMotionItemTest, AnAdvertisementMotionIsPaidOnTheThirdViewAndKeepsItsCounter) {
  cell->ConfigureCell(Entry("SHOP702"));  // win_03, three advertisements
  // The counter is there at 0 before the first view. Three views are needed, so two read "(2/3)"
  // and the third makes the motion owned.
  EXPECT_EQ(profile().GetInventoryItem("AD_SHOP702")->Count, 0);
  EXPECT_EQ(Badges(), "CostAD ");
  EXPECT_TRUE(cell->typeWin->activeSelf());
  EXPECT_FALSE(cell->typeReady->activeSelf());
  EXPECT_EQ(cell->preview->state()->GetCurrent(0)->animation().name, "basic/win_03");
  EXPECT_FLOAT_EQ(cell->canvasGroup->alpha, 0.25f) << "no advertisement is ready";

  cell->OnADReward("SHOP702");
  cell->OnADReward("SHOP702");
  EXPECT_EQ(cell->cost_ad->text, "(2/3)");
  cell->OnADReward("SHOP702");
  EXPECT_TRUE(cell->isOwned);
  EXPECT_EQ(Badges(), "Received ");
  EXPECT_FALSE(cell->btn->IsInteractable());
  EXPECT_EQ(profile().GetInventoryItem("AD_SHOP702")->Count, 3);
  EXPECT_NE(
      std::find(MotionSelector::winList.begin(), MotionSelector::winList.end(), "basic/win_03"),
      MotionSelector::winList.end())
      << "drawable at once";
}

TEST_F(ShopMotionItemTest, GoldAndFreeMotionsAreObtainedByATap) {
  // The extra 50 must be all that is left, which proves that the exact price was taken once.
  profile().gold = Price(profile(), "SHOP711") + 50;
  cell->ConfigureCell(Entry("SHOP711"));  // an idle motion for gold
  EXPECT_EQ(Badges(), "CostGold ");
  EXPECT_EQ(cell->cost_gold->text, std::to_string(Price(profile(), "SHOP711")));
  EXPECT_TRUE(cell->typeReady->activeSelf());
  Tap(&cell->gameObject());
  EXPECT_EQ(profile().gold, 50u);
  EXPECT_EQ(Badges(), "Received ");

  // The click guard is a static flag of the motion cells, so without this wait the tap on the free
  // motion could be ignored.
  h.RunSeconds(0.2);
  // The same cell is reused for another entry, so the "Received" state of the bought motion must
  // not stay on it.
  cell->ConfigureCell(Entry("SHOP713"));  // free
  EXPECT_EQ(Badges(), "") << "not shown as received before it is taken";
  Tap(&cell->gameObject());
  EXPECT_NE(profile().GetInventoryItem("SHOP713"), nullptr);
}

}  // namespace
}  // namespace screens_test
