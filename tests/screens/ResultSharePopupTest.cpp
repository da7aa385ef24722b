/*
 * Checks the picture a player shares after winning a level: its size and crop, how the drawn
 * stroke is fitted into it, and what reaches the share sheet. The two size tests call static
 * functions with plain numbers and need no scene. The fixture tests boot the main scene with a
 * recording share sheet, then open the success popup and tap its share button. The screen size and
 * LevelManager's statics have to be set before that tap, because the whole capture has run by the
 * time it returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/l10n/Localization.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/services/RecordingShareSheet.h"
#include "platform/services/ShareSheet.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILineRenderer.h"
#include "play/LevelManager.h"
#include "screens/ResultSharePopup.h"
#include "screens/ResultSuccessPopup.h"
#include "screens/ScreensFixture.h"

namespace screens_test {
namespace {

// Two steps, and both cut sizes down to whole pixels. The screen is first shrunk until its longer
// side is at most 1024, then the largest centred 9:16 band is taken. For 2340 x 1080 the image is
// 1024 x 472, the band is 472 x 9 / 16 = 265 wide, and it starts at (1024 - 265) / 2 = 379.5, so
// offsets may keep a half pixel.
TEST(ResultSharePopupSizeTest, TheImageIsAtMost1024OnTheLongerSideAndThePictureIs9By16) {
  struct Case {
    int screenW, screenH;
    int imageW, imageH;
    float cropX, cropY;
    int cropW, cropH;
  } cases[] = {
      // A 9:19.5 phone: 1080 / 2340 x 1024 = 472.6, and a 472 x 839 band from the middle.
      {1080, 2340, 472, 1024, 0, 92.5f, 472, 839},
      // The reference screen: 576 x 1024, which is 9:16 already, so the picture is all of it.
      {720, 1280, 576, 1024, 0, 0, 576, 1024},
      // Small screens keep their size; 720 x 1280 would be shared whole.
      {450, 800, 450, 800, 0, 0, 450, 800},
      {800, 800, 800, 800, 175, 0, 450, 800},
      {2000, 2000, 1024, 1024, 224, 0, 576, 1024},
      {2340, 1080, 1024, 472, 379.5f, 0, 265, 472},
      // A 3:4 tablet: the 9:16 band would be 1365 high, so it takes the height and 576 of the
      // width instead.
      {1536, 2048, 768, 1024, 96, 0, 576, 1024},
  };
  for (const Case& c : cases) {
    const auto size = ResultSharePopup::CaptureSize(c.screenW, c.screenH);
    EXPECT_EQ(size.width, c.imageW) << c.screenW << "x" << c.screenH;
    EXPECT_EQ(size.height, c.imageH) << c.screenW << "x" << c.screenH;
    const auto crop = ResultSharePopup::CaptureCrop(size.width, size.height);
    EXPECT_FLOAT_EQ(crop.x, c.cropX) << c.screenW << "x" << c.screenH;
    EXPECT_FLOAT_EQ(crop.y, c.cropY) << c.screenW << "x" << c.screenH;
    EXPECT_EQ(crop.width, c.cropW) << c.screenW << "x" << c.screenH;
    EXPECT_EQ(crop.height, c.cropH) << c.screenW << "x" << c.screenH;
    EXPECT_LE(crop.x + crop.width, size.width);
    EXPECT_LE(crop.y + crop.height, size.height);
  }
  // A product even slightly short of 1280 would be cut to 1279 and lose a row of the picture.
  const auto whole = ResultSharePopup::CaptureCrop(720, 1280);
  EXPECT_EQ(whole.width, 720);
  EXPECT_EQ(whole.height, 1280) << "720 x 1.7777778 truncates to 1280";
}

TEST(ResultSharePopupSizeTest, TheStrokeIsFittedWithItsBoundsIncludingTheOrigin) {
  // 100 wide and 500 tall: min(550 / 500, 230 / 100) = 1.1.
  auto fit = ResultSharePopup::FitStroke({{-50, 0}, {50, 500}});
  EXPECT_FLOAT_EQ(fit.scale, 1.1f);
  EXPECT_FLOAT_EQ(fit.center.x, 0);
  EXPECT_FLOAT_EQ(fit.center.y, 250);
  // Away from the origin the bounds still reach it: 300 x 400.
  fit = ResultSharePopup::FitStroke({{200, 300}, {300, 400}});
  // The width decides here: min(550 / 400, 230 / 300). The two points alone span only 100 x 100
  // and would give 2.3.
  EXPECT_FLOAT_EQ(fit.scale, 230.0f / 300.0f);
  EXPECT_FLOAT_EQ(fit.center.x, 150);
  EXPECT_FLOAT_EQ(fit.center.y, 200);
  // A straight vertical stroke along x = 0 has no width: its height decides.
  EXPECT_FLOAT_EQ(ResultSharePopup::FitStroke({{0, 100}, {0, 1100}}).scale, 0.5f);
  // Without points there is no extent to divide by, so the scale stays at 1.
  EXPECT_FLOAT_EQ(ResultSharePopup::FitStroke({}).scale, 1.0f);
}

class ResultSharePopupTest : public ScreensFixture {
 protected:
  void SetUp() override {
    auto recording = std::make_unique<platform::RecordingShareSheet>();
    // The service takes ownership on the next line, so a plain pointer is kept first for reading
    // the recorded shares.
    sheet = recording.get();
    platform::ShareSheet::SetCurrent(std::move(recording));
    platform::Settings::Set("share_link", "https://inkblade.example/get");
    StartRun();
  }
  // Reaches the result without playing the level. Tap looks the button up inside the open popup,
  // so the popup has to be opened first.
  void WinAndShare() {
    main().ChangeState(State::InGameResult);
    main().OpenPopup(Popup::ResultSuccess);
    h.RunFrame();
    Tap("Panel/Share");
  }
  ResultSuccessPopup* success() { return popupGo()->GetComponent<ResultSuccessPopup>(); }
  // Null while the success popup holds no share popup. The success popup itself must be open, as
  // success() dereferences popupGo().
  ResultSharePopup* share() {
    auto* go = success()->sharePopupHandle.get();
    return go ? go->GetComponent<ResultSharePopup>() : nullptr;
  }
  platform::RecordingShareSheet* sheet = nullptr;
};

TEST_F(ResultSharePopupTest, ATallPhoneSharesA9By16PictureOfTheStrokeAndTheStarsWon) {
  platform::Screen::SetSize(1080, 2340);
  LevelManager::StarArray = {true, true, false};
  // Spans 100 x 500 with the origin on its edge, which gives the scale of 1.1 expected on the line
  // renderer further down.
  LevelManager::swordShapeHistory = {{-50, 0}, {0, 250}, {50, 500}};
  // The recording sheet hands this path back as its result, and the note under test has to contain
  // it.
  sheet->result.savedTo = "/home/player/Pictures/inkblade-1.png";
  WinAndShare();

  ASSERT_EQ(sheet->shared.size(), 1u);
  const auto& request = sheet->shared[0];
  EXPECT_EQ(request.text,
            platform::Localization::GetString("SHARE_01") + "\nhttps://inkblade.example/get");
  EXPECT_EQ(request.chooserTitle, "Select App To Share With");
  EXPECT_EQ(request.file, platform::Storage::persistentDataPath() / "ScreenshotSave.png");
  // Loading the file again shows that a readable picture was written, with the crop's size and not
  // the 472 x 1024 of the full capture.
  auto picture = platform::Texture2D::LoadFile(request.file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 472);
  EXPECT_EQ(picture->height(), 839);
  EXPECT_FALSE(ResultSuccessPopup::isShareActive);

  ResultSharePopup* popup = share();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->starAnim[0]->GetCurrentStateName(), "on");
  EXPECT_EQ(popup->starAnim[1]->GetCurrentStateName(), "on");
  EXPECT_EQ(popup->starAnim[2]->GetCurrentStateName(), "off");
  auto* line = popup->m_LineRenderer_history.get();
  // The points keep their recorded coordinates; the fit is applied through the transform's scale
  // alone.
  EXPECT_EQ(line->Points(), LevelManager::swordShapeHistory);
  EXPECT_FLOAT_EQ(line->transform().localScale().x, 1.1f);
  // The camera sees the reference width: 2340 / 1080 x 720 / 2 / 128.
  EXPECT_NEAR(popup->shareCam->orthographicSize, 6.094f, 1e-3);
  // The player is told where the picture went.
  ASSERT_TRUE(success()->shareNote->gameObject().activeSelf());
  EXPECT_NE(success()->shareNote->text.find("/home/player/Pictures/inkblade-1.png"),
            std::string::npos);
  // The main camera leaves the composition out; only its own camera draws it.
  EXPECT_FALSE(platform::Camera::main()->Sees(popup->gameObject().layer()));
  EXPECT_FALSE(popup->shareCam->enabled());
}

TEST_F(ResultSharePopupTest, AFailedCaptureClearsTheShareFlagSoTheNextTapSharesAgain) {
  // Fails a single rename, so the first share cannot finish its file while the second tap succeeds
  // with nothing reset in between.
  platform::Storage::FailNextRenameForTest();
  WinAndShare();
  EXPECT_TRUE(sheet->shared.empty()) << "the picture could not be written";
  EXPECT_FALSE(ResultSuccessPopup::isShareActive);
  Tap("Panel/Share");
  EXPECT_EQ(sheet->shared.size(), 1u);
}

}  // namespace
}  // namespace screens_test
