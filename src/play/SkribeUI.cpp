/*
 * Turns finger movement in the drawing area into a stroke and hands the finished stroke to
 * WeaponBuilder. The pointer callbacks only count fingers and set flags; Update acts on those
 * flags, adding points through AddPoint and ending the stroke through FinishStroke, which accepts
 * it, rejects it or reports that it missed the hand. The ink and the button belong to the
 * DrawingAreaHost, so a stroke can only grow past two points when there is one. The hint and
 * earlier strokes are shown on separate graphics, with their ink sizes kept in LevelManager.
 */
#include "play/SkribeUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneApi.h"
#include "platform/core/StaticReset.h"
#include "platform/input/Input.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/Screen.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UILineRenderer.h"
#include "play/DrawingAreaHost.h"
#include "play/InkBlade.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/WeaponBuilder.h"
#include "play/WeaponPreview.h"
#include "profile/PlayerData.h"
#include "services/SoundManager.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

PLATFORM_REGISTER_COMPONENT(SkribeUI);

namespace {
void ResetSkribeUIStatics() {
  SkribeUI::OnStrokeAccepted.Clear();
  SkribeUI::OnStrokeMissedHand.Clear();
  SkribeUI::lastAcceptedTrail.clear();
}
PLATFORM_STATIC_RESET(ResetSkribeUIStatics);
}  // namespace

namespace {

// Equal within a relative tolerance of one millionth, or within a few of the smallest floats
// near zero: a pointer that did not move adds nothing.
bool Approximately(float a, float b) {
  // At a value of 1000 the tolerance is 0.001. The tiny floor matters when both values are 0: the
  // comparison is strict, so a tolerance of 0 would call them different.
  const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(a - b) < tolerance;
}

void SetGraphicEnabled(const platform::Ref<platform::UILineRenderer>& graphic, bool enabled) {
  if (graphic) graphic->setEnabled(enabled);
}

}  // namespace

void SkribeUI::Awake() {
  // A drawing area nested in a ready screen finds it without being told.
  if (!readyPopup)
    if (auto* found = gameObject().GetComponentInParent<DrawingAreaHost>())
      readyPopup = dynamic_cast<platform::Component*>(found);
  // Without a "UI Camera" object uiCam keeps its value; if that is empty, Update adds no points.
  if (GameObject* cam = GameObject::Find("UI Camera"))
    uiCam = cam->GetComponent<platform::Camera>();
  SetGraphicEnabled(strokeGraphic, false);
  if (strokeGraphic) {
    // The offsets are the graphic's negated position divided by its x scale, and AddPoint adds
    // them to every stroke point. A position of 100 at scale 0.5 gives -200. Both axes use the x
    // scale, and a zero scale gives no offset.
    const platform::Transform& t = strokeGraphic->transform();
    const float scaleX = t.lossyScale().x;
    offsetX = scaleX != 0.0f ? -t.position().x / scaleX : 0.0f;
    offsetY = scaleX != 0.0f ? -t.position().y / scaleX : 0.0f;
  }
  // Taken once here; the hit test in AddPoint compares against this copy, not the hand's current
  // position.
  if (hand) handPos = Vector2(hand->transform().position());
  // The outlines mark their hilt where they pass the hand.
  for (const auto& graphic : {hintGraphic, historyGraphic})
    if (graphic && hand)
      graphic->crossAt =
          Vector2(graphic->transform().InverseTransformPoint(hand->transform().position()));
}

// Null when readyPopup is empty or is not a drawing area host, so callers test the result before
// using it.
DrawingAreaHost* SkribeUI::host() const { return dynamic_cast<DrawingAreaHost*>(readyPopup.get()); }

void SkribeUI::OnEnable() {
  // The history is loaded on the first enable; while the flag stays set, later ones change
  // nothing.
  if (historyShown_) return;
  historyShown_ = true;
  LoadHistorySuccess();
  handTriggered = false;
}

void SkribeUI::OnPointerDown(platform::PointerEventData&) {
  ++touchCount;
  // A second finger does not restart the stroke. The touchDownOnce part lets it through only while
  // Update has yet to handle the first press, when setting the same flags again is harmless.
  if (touchCount < 2 || touchDownOnce) {
    touchDown = true;
    touchDownOnce = true;
    if (DrawingAreaHost* h = host()) h->SetButton(false);
  }
}

void SkribeUI::OnPointerUp(platform::PointerEventData&) {
  --touchCount;
  // The stroke ends when the last finger lifts, not the first of several. The count is put back to
  // 0 in case more releases than presses arrive.
  if (touchCount <= 0) {
    touchDown = false;
    touchUpOnce = true;
    touchCount = 0;
  }
}

void SkribeUI::OnPointerEnter(platform::PointerEventData&) {
  touchEnter = true;
  ++touchEnterCount;
}

void SkribeUI::OnPointerExit(platform::PointerEventData&) {
  --touchEnterCount;
  // With one finger down and inside, leaving makes this 1 > 0 and ends the stroke. A pointer that
  // leaves without being pressed gives 0 > 0 and only clears touchEnter.
  if (touchCount > touchEnterCount) {
    // A finger left the area while down: the stroke ends here.
    touchEnter = false;
    touchDown = false;
    touchUpOnce = true;
  } else if (touchEnterCount == 0) {
    touchEnter = false;
  }
}

void SkribeUI::Update() {
  // The press is handled before the release. When both arrive within one frame, the old stroke is
  // cleared first and FinishStroke then sees an empty one, which it rejects.
  if (touchDownOnce) {
    touchDownOnce = false;
    Reset();
  }
  if (touchUpOnce) {
    touchUpOnce = false;
    if (FinishStroke() == Finish::MissedHand) return;
  }
  if (!touchDown) return;
  if (!uiCam) return;
  const Vector3 screen(platform::Input::mousePosition().x, platform::Input::mousePosition().y, 0);
  const Vector2 p(uiCam->ScreenToWorldPoint(screen));
  if (!touchEnter) {
    FinishStroke();
    return;
  }
  if (Approximately(p.x, lastPos.x) && Approximately(p.y, lastPos.y)) return;
  // AddPoint may refuse a point when the ink is gone, so the count is compared to keep fingerTrail
  // in step with the stroke's points.
  const size_t before = m_Points.size();
  AddPoint(p);
  if (m_Points.size() > before)
    fingerTrail.push_back(platform::Screen::ScreenToReference(platform::Input::mousePosition()));
}

void SkribeUI::AddPoint(Vector2 p) {
  Vector2 c = p * kStrokeScale;
  // The first two points cost no ink and are not tested against the hand; both begin with the
  // third.
  if (m_Points.size() >= 2) {
    const Vector2 last = lastPos * kStrokeScale;
    const float d = (last - c).magnitude();
    // UseInk's answer decides the point: 0 refuses it, a negative value is the length that could
    // not be paid for. For a segment of 10 and a result of -3, the new point is pulled back by 3,
    // leaving 7.
    const float r = host() ? host()->UseInk(d) : 0.0f;
    if (r == 0.0f) return;
    // The ink ran out inside this segment: the stroke ends where it did.
    if (r < 0.0f) c += (last - c).normalized() * std::fabs(r);
    // The flag lets the animation and the sound start once per stroke. The distance is measured
    // from the unscaled pointer position, as handPos is a world position too.
    if (!handTriggered && Vector2::Distance(p, handPos) < kHandRadius) {
      handTriggered = true;
      if (handAnimator) handAnimator->SetTrigger("action");
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(kHandSound);
    }
  }
  if (m_Points.empty()) line_.Start(offsetX, offsetY, HandFrame());
  m_Points.emplace_back(c.x + offsetX, c.y + offsetY);
  line_.Add(m_Points.back());
  // The weapon line is simplified as it grows: the build on lifting the finger then measures
  // only what the last point changed.
  line_.SimplifyAhead(kWeaponTolerance);
  if (strokeGraphic) {
    // The graphic shows the stroke: one point more than last frame, not a copy of them all.
    if (strokeGraphic->points.size() + 1 == m_Points.size())
      strokeGraphic->points.push_back(m_Points.back());
    else
      strokeGraphic->SetPoints(m_Points);
    strokeGraphic->setEnabled(true);
  }
  lastPos = p;
}

const std::vector<Vector2>& SkribeUI::StrokePoints() const {
  return strokeGraphic ? strokeGraphic->Points() : m_Points;
}

// Gives the player a fresh start after a rejected stroke: the button comes back, the stroke is
// cleared and the ink is set up again at its full size.
void SkribeUI::Refill() {
  if (DrawingAreaHost* h = host()) h->SetButton(true);
  Reset();
  if (DrawingAreaHost* h = host()) h->SetupInk(h->Ink().InkSize);
}

SkribeUI::Finish SkribeUI::FinishStroke() {
  // Read before any branch sets the ink up again.
  const float used = host() ? host()->Ink().Used() : 0.0f;
  if (StrokePoints().size() >= 2 && used >= kMinInk) {
    if (handTriggered) {
      // A stroke whose outline encloses nothing cannot become a body: it is turned away like a
      // stroke that was too short.
      if (Copy()) {
        // Copy2 reads the points from the stroke graphic, so it has to run before the graphic is
        // emptied on the next line.
        Copy2();
        if (strokeGraphic) strokeGraphic->SetPoints({});
        // Stored before the event, so listeners already find the new trail.
        lastAcceptedTrail = fingerTrail;
        OnStrokeAccepted.Invoke();
        return Finish::Accepted;
      }
      Refill();
      return Finish::Rejected;
    }
    if (DrawingAreaHost* h = host()) h->SetButton(true);
    // Listeners run before Reset and can still see the missed stroke and its trail, which is why
    // this branch does not simply call Refill.
    OnStrokeMissedHand.Invoke();
    Reset();
    if (DrawingAreaHost* h = host()) h->SetupInk(h->Ink().InkSize);
    return Finish::MissedHand;
  }
  Refill();
  return Finish::Rejected;
}

// Clears the stroke but leaves the ink alone; callers that want it restored call SetupInk
// themselves. The "off" trigger is sent only if the hand had been set off.
void SkribeUI::Reset() {
  if (handTriggered) {
    handTriggered = false;
    if (handAnimator) handAnimator->SetTrigger("off");
  }
  if (strokeGraphic) {
    strokeGraphic->SetPoints({});
    strokeGraphic->setEnabled(false);
  }
  m_Points.clear();
  fingerTrail.clear();
}

// Returns nullopt when the level record or the prefab cannot be had, but an empty outline when the
// prefab has no weapon line or there is no hand. LoadHint hides the graphic only in the first
// case.
std::optional<std::vector<Vector2>> SkribeUI::HintOutline() const {
  std::vector<Vector2> outline;
  // Owns the temporary hint sword; it is destroyed on return, after its line has been copied into
  // the outline.
  std::unique_ptr<GameObject> sword;
  try {
    const auto table = LevelData::Load();
    const Level* level = table->Find(LevelManager::currentLevel);
    if (!level) {
      platform::Debug::LogWarning("hint: no level record for the current level");
      return std::nullopt;
    }
    sword = platform::AssetStore::Instance().BuildPrefab(level->HintAddress());
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("hint: ") + e.what());
    return std::nullopt;
  }
  GameObject* weapon = sword->FindChild("weapon");
  auto* line = weapon ? weapon->GetComponent<platform::LineRenderer>() : nullptr;
  if (line && hand) {
    const platform::Transform& h = hand->transform();
    const float s = weapon->transform().localScale().x;
    const Vector3 handWorld = h.position();
    // The difference between the two local positions moves points from the hand's origin to the
    // graphic's. With the graphic at x 10 and the hand at x 30 the shift is -20, so a point at 0
    // lands at 20.
    Vector2 shift(hintGraphic ? hintGraphic->transform().localPosition() : Vector3{});
    shift -= Vector2(h.localPosition());
    for (const Vector3& q : line->positions) {
      // Adding the hand's position before the inverse transform cancels its translation, so only
      // the hand's rotation and scale act on the line point.
      Vector2 v(h.InverseTransformPoint(handWorld + Vector3(q.x, q.y, 0)));
      v *= 4.0f * s;
      v -= shift;
      outline.push_back(v);
    }
  } else if (!line) {
    platform::Debug::LogWarning("hint: the hint sword has no \"weapon\" line");
  }
  return outline;
}

void SkribeUI::LoadHint() {
  // Cleared first, so a hint that fails to load does not leave an earlier level's ink size behind.
  LevelManager::InkSizeHint = 0.0f;
  const std::optional<std::vector<Vector2>> loaded = HintOutline();
  if (!loaded) {
    SetGraphicEnabled(hintGraphic, false);
    return;
  }
  const std::vector<Vector2>& outline = *loaded;
  // Measured along the full outline, because the simplified one drawn below cuts corners and would
  // come out shorter. It is stored even when there is no hint graphic.
  float ink = 0.0f;
  for (size_t i = 1; i < outline.size(); ++i)
    ink += Vector2::Distance(outline[i - 1], outline[i]) / InkBudget::kInkUnitLength;
  LevelManager::InkSizeHint = ink;

  if (!hintGraphic) return;
  std::vector<Vector2> shown;
  for (int i : platform::LineRenderer::SimplifyIndices(outline, kHintTolerance))
    shown.push_back(outline[static_cast<size_t>(i)]);
  hintGraphic->SetPoints(std::move(shown));
  if (DrawingAreaHost* h = host()) hintGraphic->color = h->HintColor();
  if (strokeGraphic) hintGraphic->lineThickness = strokeGraphic->lineThickness;
  hintGraphic->setEnabled(true);
}

void SkribeUI::LoadHistorySuccess() {
  // A stored weapon with a path takes precedence; otherwise LoadHistory shows the last stroke of
  // this session, if there is one to show.
  const QRN::WeaponT* stored = PlayerData::Instance().GetWeapon(LevelManager::currentLevel);
  if (stored && !stored->path.empty()) {
    if (historyGraphic) {
      std::vector<Vector2> points;
      points.reserve(stored->path.size());
      for (const auto& v : stored->path) points.emplace_back(v.X, v.Y);
      historyGraphic->SetPoints(std::move(points));
      if (DrawingAreaHost* h = host()) historyGraphic->color = h->HistorySuccessColor();
      historyGraphic->setEnabled(true);
    }
    LevelManager::swordShapeHistoryInkSize = stored->ink_size;
    if (DrawingAreaHost* h = host()) h->SetupHistorySize(h->HistorySuccessColor());
    return;
  }
  LoadHistory();
}

void SkribeUI::LoadHistory() {
  // Needs both a remembered stroke and at least one retry; otherwise the graphic is hidden.
  if (LevelManager::swordShapeHistory.empty() || LevelManager::RetryCount <= 0) {
    SetGraphicEnabled(historyGraphic, false);
    return;
  }
  if (historyGraphic) {
    historyGraphic->SetPoints(LevelManager::swordShapeHistory);
    if (DrawingAreaHost* h = host()) historyGraphic->color = h->HistoryFailedColor();
    historyGraphic->setEnabled(true);
  }
  if (DrawingAreaHost* h = host()) h->SetupHistorySize(h->HistoryFailedColor());
}

platform::Matrix2D SkribeUI::HandFrame() const {
  return hand ? hand->transform().worldToLocalMatrix() : platform::Matrix2D{};
}

// Lends the builder pointers to the live points, line and hand transform, so the stroke must still
// be intact when this runs. False means that no weapon was built, and FinishStroke then refills
// the ink.
bool SkribeUI::Copy() {
  WeaponBuilder::Stroke stroke;
  stroke.drawn = strokeGraphic ? &strokeGraphic->Points() : &m_Points;
  stroke.line = &line_;
  stroke.offsetX = offsetX;
  stroke.offsetY = offsetY;
  stroke.hand = hand ? &hand->transform() : nullptr;
  stroke.usedInk = host() ? host()->Ink().Used() : 0.0f;
  stroke.handTriggered = handTriggered;
  stroke.material = swordMaterial;
  return WeaponBuilder::Build(stroke) != nullptr;
}

void SkribeUI::Copy2() {
  WeaponPreview* preview = WeaponPreview::current.get();
  if (!preview) return;
  const std::vector<Vector2>& stroke = StrokePoints();
  if (stroke.size() > 1) {
    std::vector<Vector2> scaled;
    scaled.reserve(stroke.size());
    // Brings the stroke to the preview's scale: a point at (160, 80) becomes (70, 35).
    for (const Vector2& p : stroke) scaled.push_back(p * 0.4375f);
    preview->ShowWeapon(scaled);
  } else {
    preview->ShowWeapon({});
  }
}

bool SkribeUI::Composite(platform::LineRenderer& line, platform::PolygonCollider2D& collider) {
  return WeaponBuilder::Composite(line, collider);
}

void SkribeUI::SaveWeaponSuccess() {
  // With no remembered stroke, the weapon already stored for the level is left as it is.
  if (LevelManager::swordShapeHistory.empty()) return;
  PlayerData::Instance().SetWeapon(LevelManager::currentLevel, LevelManager::swordShapeHistory,
                                   LevelManager::swordShapeHistoryInkSize);
  PlayerData::Instance().Save();
}
