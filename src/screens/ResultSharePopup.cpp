#include "screens/ResultSharePopup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "flow/StateHelper.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/services/ShareSheet.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILineRenderer.h"
#include "play/LevelManager.h"
#include "screens/ResultSuccessPopup.h"

PLATFORM_REGISTER_COMPONENT(ResultSharePopup);

platform::Event<const std::filesystem::path&> ResultSharePopup::onShared;

namespace {

void ResetResultShareStatics() { ResultSharePopup::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetResultShareStatics);

// The composition is laid out for the portrait reference: 720 canvas units wide, at least
// 1280 high, 128 canvas units per world unit.
constexpr float kReferenceWidth = 720.0f;
constexpr float kReferenceHeight = 1280.0f;
constexpr float kUnitsPerWorldUnit = 128.0f;
// The frame's centre sits this many canvas units above the level's line.
constexpr float kLineLift = 60.0f;
// The longer side of the off-screen image, pixels.
constexpr int kMaxImageSide = 1024;
// The picture's proportions: height ÷ width and width ÷ height of 9:16.
constexpr float kTallRatio = 1.7777778f;
constexpr float kWideRatio = 0.5625f;
// The stroke's box, canvas units: its height runs along the popup's x axis.
constexpr float kStrokeBoxWidth = 230.0f;
constexpr float kStrokeBoxHeight = 550.0f;

}  // namespace

ResultSharePopup::ImageSize ResultSharePopup::CaptureSize(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  if (w == h) return w > kMaxImageSide ? ImageSize{kMaxImageSide, kMaxImageSide} : ImageSize{w, h};
  if (h > w) {
    if (h <= kMaxImageSide) return {w, h};
    return {static_cast<int>(static_cast<double>(w) / h * kMaxImageSide), kMaxImageSide};
  }
  if (w <= kMaxImageSide) return {w, h};
  return {kMaxImageSide, static_cast<int>(static_cast<double>(h) / w * kMaxImageSide)};
}

ResultSharePopup::CropRect ResultSharePopup::CaptureCrop(int w, int h) {
  CropRect crop;
  if (w <= 0 || h <= 0) return crop;
  if (h > w) {
    crop.height = static_cast<int>(static_cast<float>(w) * kTallRatio);
    // Wider than 9:16 (a 3:4 tablet): the 9:16 band would be taller than the image, so the
    // picture takes the whole height and a 9:16 width from the middle instead.
    if (crop.height <= h) {
      crop.width = w;
      crop.y = static_cast<float>(h - crop.height) * 0.5f;
      return crop;
    }
  }
  crop.height = h;
  crop.width = std::min(w, static_cast<int>(static_cast<float>(h) * kWideRatio));
  crop.x = static_cast<float>(w - crop.width) * 0.5f;
  crop.y = 0;
  return crop;
}

ResultSharePopup::StrokeFit ResultSharePopup::FitStroke(
    const std::vector<platform::Vector2>& points) {
  // The bounds start as an empty box at the origin, so they always contain it.
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const auto& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const float width = maxX - minX, height = maxY - minY;
  StrokeFit fit;
  fit.center = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
  // A stroke with no extent on one axis is fitted by the other; none at all keeps scale 1.
  if (width > 0 && height > 0)
    fit.scale = std::min(kStrokeBoxHeight / height, kStrokeBoxWidth / width);
  else if (height > 0)
    fit.scale = kStrokeBoxHeight / height;
  else if (width > 0)
    fit.scale = kStrokeBoxWidth / width;
  return fit;
}

std::filesystem::path ResultSharePopup::PicturePath() {
  return platform::Storage::persistentDataPath() / "ScreenshotSave.png";
}

void ResultSharePopup::Start() {
  CamFix();
  int earned = 0;
  for (int i = 0; i < 3; ++i) earned += LevelManager::StarArray[i] ? 1 : 0;
  for (size_t j = 0; j < starAnim.size() && j < 3; ++j)
    if (auto* anim = starAnim[j].get()) {
      anim->SetTrigger(static_cast<int>(j) < earned ? "on" : "off");
      // Taken at once, so this frame's capture shows the stars.
      anim->Update(0.0f);
    }
  if (auto* line = m_LineRenderer_history.get()) {
    if (line->Points() != LevelManager::swordShapeHistory)
      line->SetPoints(LevelManager::swordShapeHistory);
    line->setEnabled(true);
  }
  WeaponFix();
  isCapture = true;
}

void ResultSharePopup::LateUpdate() {
  if (isTest) {
    isTest = false;
    CamFix();
  }
  if (isCapture) {
    isCapture = false;
    Capture();
  }
}

void ResultSharePopup::CamFix() {
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  // Half the composition's height in canvas units: the reference 1280, or more on a taller
  // screen, where the reference width decides.
  const float half = std::max(h / w * kReferenceWidth, kReferenceHeight) * 0.5f;
  const float size = half / kUnitsPerWorldUnit;
  if (auto* cam = shareCam.get()) cam->orthographicSize = size;
  platform::GameObject* player = platform::GameObject::Find(playerPath);
  platform::GameObject* line = platform::GameObject::Find(linePath);
  if (!player || !line) {
    platform::Debug::LogWarning("share popup: no " + std::string(!player ? playerPath : linePath) +
                                " to frame; the picture keeps its place");
    return;
  }
  const platform::Vector3 here = transform().position();
  transform().setPosition({player->transform().position().x,
                           line->transform().position().y + size / half * kLineLift, here.z});
}

void ResultSharePopup::WeaponFix() {
  auto* line = m_LineRenderer_history.get();
  if (!line) return;
  const StrokeFit fit = FitStroke(line->Points());
  const float s = fit.scale;
  line->transform().setLocalScale({s, s, s});
  // The stroke's y runs along the popup's x axis (the line is turned a quarter turn).
  const platform::Vector2 anchored{s * fit.center.y, -(s * fit.center.x)};
  if (auto* rect = line->gameObject().GetComponent<platform::RectTransform>()) {
    rect->SetAnchoredPosition(anchored);
  } else {
    const platform::Vector3 p = line->transform().localPosition();
    line->transform().setLocalPosition({anchored.x, anchored.y, p.z});
  }
}

void ResultSharePopup::Capture() {
  try {
    CaptureAndShare();
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("share: ") + e.what());
  }
  // Cleared on every path: a share that failed must not block the next tap.
  ResultSuccessPopup::isShareActive = false;
}

bool ResultSharePopup::CaptureAndShare() {
  auto* cam = shareCam.get();
  if (!cam) {
    platform::Debug::LogWarning("share: the share popup has no camera");
    return false;
  }
  const ImageSize size = CaptureSize(platform::Screen::width(), platform::Screen::height());
  if (size.width <= 0 || size.height <= 0) return false;
  auto image = std::make_shared<platform::RenderTexture>(size.width, size.height, 24);
  auto previous = cam->targetTexture;
  cam->targetTexture = image;
  cam->Render();
  cam->targetTexture = previous;
  if (image->texture().width() != size.width || image->texture().height() != size.height) {
    platform::Debug::LogWarning("share: the picture could not be rendered");
    return false;
  }
  const CropRect crop = CaptureCrop(size.width, size.height);
  const platform::Texture2D picture = image->ReadPixels(
      static_cast<int>(crop.x), static_cast<int>(crop.y), crop.width, crop.height);
  const auto png = picture.EncodeToPNG(false);
  if (png.empty()) {
    platform::Debug::LogWarning("share: the picture could not be encoded");
    return false;
  }
  const auto file = PicturePath();
  platform::Storage::WriteAllBytes(file, png);

  platform::ShareRequest request;
  request.text = StateHelper::ShareText();
  request.chooserTitle = StateHelper::kShareTitle;
  request.file = file;
  const platform::ShareResult result = platform::ShareSheet::Current().Share(request);
  if (!result.shared) return false;
  onShared(result.savedTo);
  return true;
}
