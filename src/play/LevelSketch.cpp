#include "play/LevelSketch.h"

#include <algorithm>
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
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/timeline/AnimationPlayableAsset.h"
#include "platform/timeline/SkeletonAnimationStateClip.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/RectTransform.h"
#include "play/CharacterControl.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/PlayHooks.h"
#include "play/SkribeUI.h"
#include "play/ZorTargetItem.h"

using platform::GameObject;
using platform::Matrix2D;
using platform::Vector2;

PLATFORM_REGISTER_COMPONENT(LevelSketch);

namespace {

bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

// Where the character stands for its first strike: the run's position when the first motion
// that is neither an idle, a walk nor a run begins; the last position of the run without one.
Vector2 StrikePosition(const platform::TimelineAsset& timeline, Vector2 fallback) {
  const platform::AnimationPlayableAsset* moves = nullptr;
  double moveStart = 0;
  double strikeTime = -1;
  for (const auto& track : timeline.GetOutputTracks()) {
    for (const auto& clip : track->GetClips()) {
      if (auto* a = clip.asset_as<platform::AnimationPlayableAsset>();
          a && !moves && !a->position.empty()) {
        moves = a;
        moveStart = clip.start;
      }
      if (auto* s = clip.asset_as<platform::SkeletonAnimationStateClip>(); s && strikeTime < 0) {
        const std::string& name = s->animationReferenceAddress.address();
        if (!Contains(name, "idle") && !Contains(name, "walk") && !Contains(name, "run"))
          strikeTime = clip.start;
      }
    }
  }
  if (!moves) return fallback;
  const float t = strikeTime >= 0 ? static_cast<float>(strikeTime - moveStart)
                                  : moves->position.back().time;
  return platform::AnimationPlayableAsset::Sample(moves->position, t);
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
  content_.reset();
  builtLevel_ = -1;
}

void LevelSketch::OnEnable() {
  if (!Enabled()) {
    Clear();
    return;
  }
  const int level = PlayHooks::CurrentLevel();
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

  // The hand bone of the set-up pose, with the character where it first strikes.
  const platform::Transform& body = character->transform();
  const Vector2 start(body.localPosition());
  const Vector2 at = timeline ? StrikePosition(*timeline, start) : start;
  platform::Skeleton pose(character->spineBody->skeleton()->dataPtr());
  pose.SetBonesToSetupPose();
  pose.UpdateWorldTransform();
  Vector2 bone;
  if (const auto* b = pose.FindBone("hand")) bone = {b->world.tx, b->world.ty};
  const Matrix2D standing =
      Matrix2D::TRS(at, body.localRotation(), Vector2(body.localScale()));
  strikeHand_ = standing.MultiplyPoint(bone);

  // The weapon's line is the stroke in the hand's frame times the line scale, carried by the
  // hand slot: one level unit is 1 / (line scale × the slot's scale) hand units.
  const float slotScale = std::max(0.0001f, std::abs(body.localScale().x));
  const float handUnits = 1.0f / (SkribeUI::kLineScale * slotScale);
  levelToLocal_ = transform().worldToLocalMatrix() * hand->transform().localToWorldMatrix() *
                  Matrix2D::TRS({0, 0}, 0, {handUnits, handUnits}) *
                  Matrix2D::TRS(-strikeHand_, 0, {1, 1});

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
    if (!r->enabled() || !ActiveInTree(go) || dynamic_cast<platform::ParticleSystem*>(r))
      continue;
    // A star taken in an earlier won run is not there to take.
    if (auto* star = go.GetComponentInParent<ZorTargetItem>(); star && star->IsStar() &&
        LevelManager::StarArray[static_cast<size_t>(StarIndex(star->targetType))])
      continue;
    if (auto* figure = dynamic_cast<platform::SkeletonAnimation*>(r)) figure->Initialize(true);
    sorted.push_back({platform::SortingLayers::Order(r->sortingLayerName), r->sortingOrder,
                      index, {r, r->transform().localToWorldMatrix()}});
  }
  std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
    return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
  });
  for (auto& s : sorted) items_.push_back(s.item);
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
  context.PopAlpha();
  if (clip) context.PopClip();
  context.SetTransform(own);
}
