/*
 * Builds timelines from JSON and registers that reader with the asset store. FromJson checks field
 * names, reads markers and tracks, creates each clip's asset through the type registry and lets it
 * resolve its own references, then derives the length. A FieldLoadContext travels through all of
 * this as a path stack: each level pushes its key or index before reading and pops it afterwards,
 * so a failure can name the exact JSON position. Clips and markers end up sorted by time whatever
 * order they were written in.
 */
#include "platform/timeline/TimelineAsset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.h"
#include "platform/assets/FieldLoadContext.h"
#include "platform/timeline/EmptyPlayableAsset.h"
#include "platform/timeline/TimelineTypeRegistry.h"

// The names stand in the declaration order of TrackType; keep the two lists aligned when adding a
// kind.
PLATFORM_ENUM_NAMES(platform::TrackType, "Animation", "SkeletonAnimationState", "SkeletonFlip",
                    "Marker", "Playable");

namespace platform {

PLATFORM_REGISTER_PLAYABLE_ASSET(EmptyPlayableAsset);

namespace {

[[maybe_unused]] const bool loaderRegistered =
    AssetStore::RegisterLoader<TimelineAsset>([](const nlohmann::json& j, const std::string& file) {
      return TimelineAsset::FromJson(j, file);
    });

// Each name returned here must be registered as a playable asset, because Create looks it up like
// an authored type and fails on an unknown one.
const char* DefaultClipType(TrackType type) {
  switch (type) {
    case TrackType::Animation:
      return "AnimationPlayableAsset";
    case TrackType::SkeletonAnimationState:
      return "SkeletonAnimationStateClip";
    case TrackType::SkeletonFlip:
      return "SkeletonFlipClip";
    case TrackType::Marker:
    case TrackType::Playable:
      return "EmptyPlayableAsset";
  }
  return "EmptyPlayableAsset";
}

// A missing key gives the fallback unchecked and leaves the path alone. A present one must be a
// number of at least 0, and is pushed first so that an error names it.
double Seconds(const nlohmann::json& o, const char* key, double fallback, FieldLoadContext& ctx) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  ctx.Push(key);
  if (!it->is_number()) ctx.Fail("expected seconds");
  const double v = it->get<double>();
  if (v < 0) ctx.Fail("must not be negative");
  ctx.Pop();
  return v;
}

std::vector<std::shared_ptr<Marker>> ReadMarkers(const nlohmann::json& o, FieldLoadContext& ctx) {
  std::vector<std::shared_ptr<Marker>> out;
  auto it = o.find("markers");
  if (it == o.end()) return out;
  ctx.Push("markers");
  if (!it->is_array()) ctx.Fail("expected an array of markers");
  for (size_t i = 0; i < it->size(); ++i) {
    ctx.Push(std::to_string(i));
    auto marker = TimelineTypeRegistry<Marker>::Create((*it)[i], ctx, "Marker");
    if (marker->time < 0) ctx.Fail("a marker's time must not be negative");
    out.push_back(std::move(marker));
    ctx.Pop();
  }
  ctx.Pop();
  // The stable sort keeps markers with equal times in their authored order.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->time < b->time; });
  return out;
}

}  // namespace

TrackAsset* TimelineAsset::FindTrack(std::string_view name) const {
  for (auto& t : tracks)
    if (t->name == name) return t.get();
  return nullptr;
}

std::shared_ptr<TimelineAsset> TimelineAsset::Load(std::string_view address) {
  // The loader made the asset non-const; the store hands out const views of the shared copy.
  return std::const_pointer_cast<TimelineAsset>(
      AssetStore::Instance().Load<TimelineAsset>(address));
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& j,
                                                       const std::string& file) {
  FieldLoadContext ctx(file, nullptr);
  if (!j.is_object()) ctx.Fail("expected a timeline object");
  // Unknown keys are errors, so a misspelt optional field is reported instead of silently taking
  // its default.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "duration" && it.key() != "tracks" && it.key() != "markers")
      ctx.Fail("unknown field '" + it.key() + "'");
  auto timeline = std::make_shared<TimelineAsset>();
  timeline->markers = ReadMarkers(j, ctx);
  double end = 0;
  for (auto& m : timeline->markers) end = std::max(end, m->time);

  if (auto tracks = j.find("tracks"); tracks != j.end()) {
    ctx.Push("tracks");
    if (!tracks->is_array()) ctx.Fail("expected an array of tracks");
    for (size_t i = 0; i < tracks->size(); ++i) {
      const auto& t = (*tracks)[i];
      ctx.Push(std::to_string(i));
      if (!t.is_object()) ctx.Fail("expected a track object");
      auto track = std::make_shared<TrackAsset>();
      for (auto it = t.begin(); it != t.end(); ++it)
        if (it.key() != "name" && it.key() != "type" && it.key() != "muted" &&
            it.key() != "clips" && it.key() != "markers")
          ctx.Fail("unknown field '" + it.key() + "'");
      if (auto n = t.find("name"); n != t.end()) reflection::ReadValue(*n, track->name, ctx);
      // The type has to be read before the clips, since it selects the default asset type for
      // clips that name none.
      if (auto ty = t.find("type"); ty != t.end()) {
        ctx.Push("type");
        reflection::ReadValue(*ty, track->type, ctx);
        ctx.Pop();
      }
      if (auto m = t.find("muted"); m != t.end()) reflection::ReadValue(*m, track->muted, ctx);
      if (auto clips = t.find("clips"); clips != t.end()) {
        ctx.Push("clips");
        if (!clips->is_array()) ctx.Fail("expected an array of clips");
        for (size_t c = 0; c < clips->size(); ++c) {
          const auto& cj = (*clips)[c];
          ctx.Push(std::to_string(c));
          if (!cj.is_object()) ctx.Fail("expected a clip object");
          TimelineClip clip;
          clip.start = Seconds(cj, "start", 0, ctx);
          clip.duration = Seconds(cj, "duration", 0, ctx);
          if (auto n = cj.find("name"); n != cj.end())
            reflection::ReadValue(*n, clip.displayName, ctx);
          for (auto it = cj.begin(); it != cj.end(); ++it)
            if (it.key() != "start" && it.key() != "duration" && it.key() != "name" &&
                it.key() != "asset")
              ctx.Fail("unknown field '" + it.key() + "'");
          static const nlohmann::json kEmpty = nlohmann::json::object();
          auto a = cj.find("asset");
          ctx.Push("asset");
          // A clip without an asset is built from an empty object, so it goes through the same
          // field checks as an authored one and fails if its type has required references.
          clip.asset = TimelineTypeRegistry<PlayableAsset>::Create(a == cj.end() ? kEmpty : *a, ctx,
                                                                   DefaultClipType(track->type));
          clip.asset->ResolveAssets(ctx);
          ctx.Pop();
          track->clips.push_back(std::move(clip));
          ctx.Pop();
        }
        ctx.Pop();
        // Sorting by start lets TrackAsset::ClipAt prefer the later-starting clip where two
        // overlap; equal starts keep their authored order.
        std::stable_sort(track->clips.begin(), track->clips.end(),
                         [](auto& x, auto& y) { return x.start < y.start; });
      }
      track->markers = ReadMarkers(t, ctx);
      // The back pointer is raw and does not keep the track alive. Moving the shared pointer into
      // the timeline below leaves the track at the same address. Timeline-level markers get no
      // parent here.
      for (auto& m : track->markers) m->parent_ = track.get();
      end = std::max(end, track->end());
      timeline->tracks.push_back(std::move(track));
      ctx.Pop();
    }
    ctx.Pop();
  }
  // An authored duration wins even when it is shorter than the content. With a clip ending at 4 s
  // and a marker at 5 s, the default is 5, while an authored 3 gives 3.
  timeline->duration_ = Seconds(j, "duration", end, ctx);
  return timeline;
}

}  // namespace platform
