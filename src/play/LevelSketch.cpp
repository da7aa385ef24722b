#include "play/LevelSketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneApi.h"
#include "platform/core/Settings.h"
#include "platform/render/DrawContext.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/skeleton/AnimationReferenceAsset.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/timeline/AnimationPlayableAsset.h"
#include "platform/timeline/SkeletonAnimationStateClip.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/RectTransform.h"
#include "play/CharacterControl.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"
#include "play/ZorProtect.h"
#include "play/ZorTargetItem.h"

using platform::GameObject;
using platform::Matrix2D;
using platform::Vector2;

PLATFORM_REGISTER_COMPONENT(LevelSketch);

namespace {

bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

// The run's first strike: where the character stands when the first motion that is neither an
// idle, a walk nor a run begins, and that motion's name (the last position and no motion when
// there is none).
struct Strike {
  Vector2 position;
  std::string animation;
};

Strike FirstStrike(const platform::TimelineAsset& timeline, Vector2 fallback) {
  const platform::AnimationPlayableAsset* moves = nullptr;
  double moveStart = 0;
  double strikeTime = -1;
  Strike strike{fallback, ""};
  for (const auto& track : timeline.GetOutputTracks()) {
    for (const auto& clip : track->GetClips()) {
      if (auto* a = clip.asset_as<platform::AnimationPlayableAsset>();
          a && !moves && !a->position.empty()) {
        moves = a;
        moveStart = clip.start;
      }
      if (auto* s = clip.asset_as<platform::SkeletonAnimationStateClip>(); s && strikeTime < 0) {
        const std::string& name = s->animationReferenceAddress.address();
        if (!Contains(name, "idle") && !Contains(name, "walk") && !Contains(name, "run") &&
            s->animationReference) {
          strikeTime = clip.start;
          strike.animation = s->animationReference->animationName;
        }
      }
    }
  }
  if (moves) {
    const float t =
        strikeTime >= 0 ? static_cast<float>(strikeTime - moveStart) : moves->position.back().time;
    strike.position = platform::AnimationPlayableAsset::Sample(moves->position, t);
  }
  return strike;
}

float Degrees(const Matrix2D& m) {
  return std::atan2(m.b, m.a) * 180.0f / std::numbers::pi_v<float>;
}

// The hand bone (skeleton space, position and angle) at the height of `animation`: the pose,
// sampled through the motion, whose hand points highest; the set-up pose without a motion.
Matrix2D StrikingHand(const std::shared_ptr<const platform::SkeletonData>& data,
                      const std::string& animation) {
  platform::Skeleton pose(data);
  pose.SetBonesToSetupPose();
  pose.UpdateWorldTransform();
  auto hand = [&]() -> Matrix2D {
    const auto* b = pose.FindBone("hand");
    return b ? Matrix2D::TRS({b->world.tx, b->world.ty}, Degrees(b->world), {1, 1}) : Matrix2D{};
  };
  Matrix2D best = hand();
  const platform::Animation* motion = animation.empty() ? nullptr : data->FindAnimation(animation);
  if (!motion || motion->duration <= 0) return best;
  platform::AnimationState state(data);
  state.SetAnimation(0, animation, false);
  float bestAngle = -1e9f;
  constexpr int kSamples = 24;
  for (int i = 0; i <= kSamples; ++i) {
    if (i > 0) state.Update(motion->duration / kSamples);
    state.Apply(pose);
    pose.UpdateWorldTransform();
    const Matrix2D m = hand();
    // Angles are measured from straight down, so that raising the arm forward counts up.
    float up = Degrees(m) + 90.0f;
    if (up > 180.0f) up -= 360.0f;
    if (up > bestAngle + 0.01f) {
      bestAngle = up;
      best = m;
    }
  }
  return best;
}

// Whether the object and all above it in the detached tree are active.
bool ActiveInTree(const GameObject& go) {
  for (const GameObject* g = &go; g; g = g->parent())
    if (!g->activeSelf()) return false;
  return true;
}

}  // namespace

bool LevelSketch::Enabled() { return platform::Settings::GetBool("ready_level_sketch", true); }

void LevelSketch::Clear() {
  items_.clear();
  spareMarks_.clear();
  content_.reset();
  builtLevel_ = -1;
}

void LevelSketch::OnEnable() {
  if (!Enabled()) {
    Clear();
    return;
  }
  const int level = LevelManager::currentLevel;
  if (builtLevel_ != level || !content_) Build(level);
}

bool LevelSketch::Build(int level) {
  Clear();
  if (!hand)
    if (auto* area = gameObject().GetComponentInParent<SkribeUI>()) hand = area->hand;
  platform::Scene* scene = platform::CurrentScene();
  CharacterControl* character = scene ? scene->FindObjectOfType<CharacterControl>() : nullptr;
  if (!hand || !character || !character->spineBody || !character->spineBody->skeleton())
    return false;
  std::shared_ptr<const platform::TimelineAsset> timeline;
  try {
    const Level* record = LevelData::Load()->Find(level);
    if (!record) return false;
    content_ = platform::AssetStore::Instance().BuildPrefab(record->levelPrefab.address());
    timeline = platform::TimelineAsset::Load(record->timeline.address());
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("level sketch: ") + e.what());
    Clear();
    return false;
  }

  // The hand slot as it stands at the height of the first strike, in level coordinates.
  const platform::Transform& body = character->transform();
  const Strike strike = timeline ? FirstStrike(*timeline, Vector2(body.localPosition())) : Strike{};
  const Matrix2D standing =
      Matrix2D::TRS(strike.position, body.localRotation(), Vector2(body.localScale()));
  const Matrix2D bone = StrikingHand(character->spineBody->skeleton()->dataPtr(), strike.animation);
  const Matrix2D slot = standing * bone;
  strikeHand_ = {slot.tx, slot.ty};
  strikeAngle_ = Degrees(slot);

  // The weapon's line is the stroke in the drawing hand's frame times the line scale, turned a
  // quarter left under the hand slot: a level point seen from the slot, turned back and scaled
  // up, lies where the stroke must pass to strike it.
  const float slotScale = std::max(0.0001f, std::abs(body.localScale().x));
  const float handUnits = 1.0f / (SkribeUI::kLineScale * slotScale);
  const Matrix2D slotFrame = Matrix2D::TRS(strikeHand_, strikeAngle_, {slotScale, slotScale});
  levelToLocal_ = transform().worldToLocalMatrix() * hand->transform().localToWorldMatrix() *
                  Matrix2D::TRS({0, 0}, 90.0f, {handUnits * slotScale, handUnits * slotScale}) *
                  slotFrame.Inverse();

  struct Sorted {
    int layer, order;
    size_t index;
    Item item;
  };
  std::vector<Sorted> sorted;
  size_t index = 0;
  for (platform::Renderer* r : content_->GetComponentsInChildren<platform::Renderer>(true)) {
    ++index;
    GameObject& go = r->gameObject();
    if (!r->enabled() || !ActiveInTree(go) || dynamic_cast<platform::ParticleSystem*>(r)) continue;
    // A star taken in an earlier won run is not there to take.
    if (auto* star = go.GetComponentInParent<ZorTargetItem>();
        star && star->IsStar() &&
        LevelManager::StarArray[static_cast<size_t>(StarIndex(star->targetType))])
      continue;
    if (auto* figure = dynamic_cast<platform::SkeletonAnimation*>(r)) figure->Initialize(true);
    sorted.push_back({platform::SortingLayers::Order(r->sortingLayerName),
                      r->sortingOrder,
                      index,
                      {r, r->transform().localToWorldMatrix()}});
  }
  std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
    return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
  });
  for (auto& s : sorted) items_.push_back(s.item);
  for (ZorProtect* spare : content_->GetComponentsInChildren<ZorProtect>(true)) {
    if (!ActiveInTree(spare->gameObject())) continue;
    const Matrix2D m = spare->transform().localToWorldMatrix();
    spareMarks_.push_back({m.tx, m.ty});
  }
  builtLevel_ = level;
  return true;
}

void LevelSketch::DrawGraphic(platform::DrawContext& context) {
  if (items_.empty()) return;
  const Matrix2D own = context.localToWorld();
  const platform::UIRect r = rect();
  const bool clip = r.width > 0 && r.height > 0;
  if (clip) context.PushClip(r.min(), r.max());
  context.PushAlpha(alpha * color.a);
  context.SetWash(washColor, wash);
  for (const Item& item : items_) {
    context.SetTransform(own * levelToLocal_ * item.matrix);
    item.renderer->Draw(context);
  }
  context.SetWash(washColor, 0.0f);
  // Over the picture, unfaded: a ring with a bar across on each object to spare, on a light
  // halo so it reads on dark and light art alike.
  context.SetTransform(own);
  const float bar = spareRadius * std::numbers::sqrt2_v<float> / 2;
  const platform::Color halo{1, 1, 1, 0.85f};
  for (const Vector2 mark : spareMarks_) {
    const Vector2 p = levelToLocal_.MultiplyPoint(mark);
    const Vector2 across[2] = {{p.x - bar, p.y + bar}, {p.x + bar, p.y - bar}};
    context.StrokeCircle(p, spareRadius, spareWidth + 4, halo);
    context.StrokePolyline(across, spareWidth + 4, halo);
    context.StrokeCircle(p, spareRadius, spareWidth, spareColor);
    context.StrokePolyline(across, spareWidth, spareColor);
  }
  context.PopAlpha();
  if (clip) context.PopClip();
  context.SetTransform(own);
}
