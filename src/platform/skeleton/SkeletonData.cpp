/*
 * Parses a skeleton's JSON into bones, slots, skins and animations, and finds them by name.
 * FromJson reads them in that order because the later parts refer to earlier ones: slots and
 * timelines to bones, skins to slots. The first bad value throws a LoadError, so a half-read
 * skeleton is not returned. Lengths are multiplied by the file's "scale" as they are read, so
 * nothing later has to know about it.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.h"
#include "platform/assets/LoadError.h"

namespace platform {

namespace {

// Reads values with error messages that name the file and the JSON path.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw LoadError(file_ + ": " + where + ": " + what);
  }
  // A missing key gives the fallback, but a key that is present with another type, null included,
  // fails.
  float Number(const nlohmann::json& o, const char* key, float fallback,
               const std::string& where) const {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number()) Fail(where + "/" + key, "expected a number");
    return it->get<float>();
  }
  // Missing, null and "" all come back as an empty string, so callers cannot tell them apart.
  std::string String(const nlohmann::json& o, const char* key, const std::string& where) const {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    if (!it->is_string()) Fail(where + "/" + key, "expected a string");
    return it->get<std::string>();
  }
  Vector2 Vec(const nlohmann::json& o, const char* key, Vector2 fallback,
              const std::string& where) const {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    return VecValue(*it, where + "/" + key);
  }
  Vector2 VecValue(const nlohmann::json& v, const std::string& where) const {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      Fail(where, "expected [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
  }
  Color ColorOf(const nlohmann::json& o, const char* key, const std::string& where) const {
    auto it = o.find(key);
    if (it == o.end()) return Color::White();
    if (it->is_string())
      if (auto c = Color::FromHex(it->get<std::string>())) return *c;
    // Reached by a value that is not a string as well as by a string that FromHex turns down. Fail
    // does not return, so no colour is needed after it.
    Fail(where + "/" + key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  const nlohmann::json& Object(const nlohmann::json& o, const char* key,
                               const std::string& where) const {
    // Static because a reference is returned. An absent key then reads as an object without
    // members, and callers can loop over the result without a check.
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = o.find(key);
    if (it == o.end()) return empty;
    if (!it->is_object()) Fail(where + "/" + key, "expected an object");
    return *it;
  }

 private:
  // A reference and not a copy, so the string must outlive the reader; in FromJson it is the
  // caller's argument and does.
  const std::string& file_;
};

CurveKey::Curve ReadCurve(const Reader& r, const nlohmann::json& key, const std::string& where) {
  const std::string c = r.String(key, "curve", where);
  if (c.empty() || c == "linear") return CurveKey::Curve::Linear;
  if (c == "stepped") return CurveKey::Curve::Stepped;
  if (c == "smooth") return CurveKey::Curve::Smooth;
  r.Fail(where + "/curve", "unknown curve '" + c + "' (linear, stepped or smooth)");
}

// A missing timeline gives no keys, and ApplyAnimation then leaves that channel alone. The default
// stands in for omitted components, 0 for offsets and 1 for scale, so a scale key with only "x": 2
// becomes (2, 1). With `single` the one value goes into x and y is not read.
std::vector<CurveKey> ReadKeys(const Reader& r, const nlohmann::json& bone, const char* name,
                               bool single, float defaultValue, const std::string& where) {
  std::vector<CurveKey> keys;
  auto it = bone.find(name);
  if (it == bone.end()) return keys;
  const std::string at = where + "/" + name;
  if (!it->is_array()) r.Fail(at, "expected an array of keys");
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& k = (*it)[i];
    const std::string kw = at + "/" + std::to_string(i);
    if (!k.is_object()) r.Fail(kw, "expected a key object");
    CurveKey key;
    key.time = r.Number(k, "time", 0, kw);
    if (single) {
      key.x = r.Number(k, "value", defaultValue, kw);
    } else {
      key.x = r.Number(k, "x", defaultValue, kw);
      key.y = r.Number(k, "y", defaultValue, kw);
    }
    key.curve = ReadCurve(r, k, kw);
    // This order is what lets Sample search forwards and EndOf take the last key. Equal times are
    // allowed and make a jump: with keys at 0, 1, 1 and 2, Sample at t = 1 moves past the first of
    // the pair and starts from the second.
    if (!keys.empty() && key.time < keys.back().time) r.Fail(kw, "keys must be in time order");
    keys.push_back(key);
  }
  return keys;
}

Attachment ReadAttachment(const Reader& r, const nlohmann::json& a, float scale,
                          const std::string& where) {
  if (!a.is_object()) r.Fail(where, "expected an attachment object");
  Attachment out;
  const std::string shape = r.String(a, "shape", where);
  if (shape.empty() || shape == "box") {
    out.shape = Attachment::Shape::Box;
  } else if (shape == "circle") {
    out.shape = Attachment::Shape::Circle;
  } else if (shape == "polygon") {
    out.shape = Attachment::Shape::Polygon;
  } else {
    r.Fail(where + "/shape", "unknown shape '" + shape + "' (box, circle or polygon)");
  }
  // The scale applies to the defaults too: with a scale of 0.01 an omitted size becomes 0.01 by
  // 0.01 and an omitted radius 0.005.
  out.size = r.Vec(a, "size", {1, 1}, where) * scale;
  out.radius = r.Number(a, "radius", 0.5f, where) * scale;
  out.offset = r.Vec(a, "offset", {0, 0}, where) * scale;
  out.rotation = r.Number(a, "rotation", 0, where);
  out.color = r.ColorOf(a, "color", where);
  if (auto it = a.find("points"); it != a.end()) {
    if (!it->is_array()) r.Fail(where + "/points", "expected an array of [x, y]");
    for (size_t i = 0; i < it->size(); ++i)
      out.points.push_back(r.VecValue((*it)[i], where + "/points/" + std::to_string(i)) * scale);
  }
  // Only a polygon needs points; a box or circle that lists some keeps them without this check.
  if (out.shape == Attachment::Shape::Polygon && out.points.size() < 3)
    r.Fail(where + "/points", "a polygon needs at least three points");
  return out;
}

// ReadKeys has checked the time order, so the last key holds the greatest time.
float EndOf(const std::vector<CurveKey>& keys) { return keys.empty() ? 0 : keys.back().time; }

// The constant exists for its initialiser, which registers the parser when the program's statics
// are set up.
[[maybe_unused]] const bool loaderRegistered =
    AssetStore::RegisterLoader<SkeletonData>([](const nlohmann::json& j, const std::string& file) {
      return SkeletonData::FromJson(j, file);
    });

}  // namespace

const Attachment* Skin::Find(std::string_view slot, std::string_view attachment) const {
  auto s = attachments.find(slot);
  if (s == attachments.end()) return nullptr;
  auto a = s->second.find(attachment);
  return a == s->second.end() ? nullptr : &a->second;
}

// A linear search with -1 for none. FromJson also runs it on the list while it is still growing,
// which is how duplicates and parents that come too late are found.
int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

// The result points into the skins vector, so it holds only while that vector is unchanged.
// Skeleton keeps such a pointer as its current skin.
const Skin* SkeletonData::FindSkin(std::string_view name) const {
  for (auto& s : skins)
    if (s.name == name) return &s;
  return nullptr;
}

// Track entries keep this pointer, so the animations must not be added to or removed while one is
// in use.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& j,
                                                     const std::string& file) {
  Reader r(file);
  if (!j.is_object()) r.Fail("/", "expected a skeleton object");
  auto data = std::make_shared<SkeletonData>();
  // With a scale of 0.01, a bone written at x = 50 ends up at 0.5. Angles, scale factors and times
  // are taken as written.
  const float scale = r.Number(j, "scale", 1, "");

  auto bones = j.find("bones");
  if (bones == j.end() || !bones->is_array() || bones->empty())
    r.Fail("/bones", "expected a non-empty array of bones");
  for (size_t i = 0; i < bones->size(); ++i) {
    const auto& b = (*bones)[i];
    const std::string where = "/bones/" + std::to_string(i);
    if (!b.is_object()) r.Fail(where, "expected a bone object");
    BoneData bone;
    bone.name = r.String(b, "name", where);
    if (bone.name.empty()) r.Fail(where + "/name", "a bone needs a name");
    if (data->FindBone(bone.name) >= 0)
      r.Fail(where + "/name", "duplicate bone '" + bone.name + "'");
    const std::string parent = r.String(b, "parent", where);
    if (!parent.empty()) {
      // Only bones already stored can be found, and this one is not yet among them, so neither a
      // bone that is its own parent nor a cycle can occur. Skeleton::UpdateWorldTransform relies
      // on this order for its single pass.
      bone.parent = data->FindBone(parent);
      if (bone.parent < 0) r.Fail(where + "/parent", "parent '" + parent + "' must come earlier");
    } else if (i > 0) {
      // Together with the lookup above this leaves exactly one root, at index 0: a parent named by
      // the first bone is not found either.
      r.Fail(where + "/parent", "only the first bone may be the root");
    }
    bone.x = r.Number(b, "x", 0, where) * scale;
    bone.y = r.Number(b, "y", 0, where) * scale;
    bone.rotation = r.Number(b, "rotation", 0, where);
    bone.scaleX = r.Number(b, "scaleX", 1, where);
    bone.scaleY = r.Number(b, "scaleY", 1, where);
    bone.length = r.Number(b, "length", 0, where) * scale;
    data->bones.push_back(bone);
  }

  if (auto slots = j.find("slots"); slots != j.end()) {
    if (!slots->is_array()) r.Fail("/slots", "expected an array of slots");
    for (size_t i = 0; i < slots->size(); ++i) {
      const auto& s = (*slots)[i];
      const std::string where = "/slots/" + std::to_string(i);
      if (!s.is_object()) r.Fail(where, "expected a slot object");
      SlotData slot;
      slot.name = r.String(s, "name", where);
      if (slot.name.empty()) r.Fail(where + "/name", "a slot needs a name");
      if (data->FindSlot(slot.name) >= 0)
        r.Fail(where + "/name", "duplicate slot '" + slot.name + "'");
      const std::string bone = r.String(s, "bone", where);
      // An omitted bone arrives here as an empty name, which no stored bone can have, so it fails
      // like an unknown one.
      slot.bone = data->FindBone(bone);
      if (slot.bone < 0) r.Fail(where + "/bone", "no bone named '" + bone + "'");
      slot.color = r.ColorOf(s, "color", where);
      // Only the name is kept, and it is not compared with the skins, which are read later. If no
      // skin has it, Skeleton::GetAttachment returns nullptr.
      slot.attachment = r.String(s, "attachment", where);
      data->slots.push_back(slot);
    }
  }

  for (auto& [skinName, slots] : r.Object(j, "skins", "").items()) {
    const std::string where = "/skins/" + skinName;
    if (!slots.is_object()) r.Fail(where, "expected slots by name");
    Skin skin;
    skin.name = skinName;
    for (auto& [slotName, attachments] : slots.items()) {
      const std::string sw = where + "/" + slotName;
      // The skin stores slot names and not indices, so without this test a misspelt slot would
      // load and then simply never be found.
      if (data->FindSlot(slotName) < 0) r.Fail(sw, "no slot named '" + slotName + "'");
      if (!attachments.is_object()) r.Fail(sw, "expected attachments by name");
      // The inner map appears with its first attachment. A slot listed with none leaves no entry,
      // and Skin::Find answers nullptr for it.
      for (auto& [name, a] : attachments.items())
        skin.attachments[slotName][name] = ReadAttachment(r, a, scale, sw + "/" + name);
    }
    data->skins.push_back(std::move(skin));
  }

  for (auto& [animName, anim] : r.Object(j, "animations", "").items()) {
    const std::string where = "/animations/" + animName;
    if (!anim.is_object()) r.Fail(where, "expected an animation object");
    Animation animation;
    animation.name = animName;
    float end = 0;
    for (auto& [boneName, keys] : r.Object(anim, "bones", where).items()) {
      const std::string bw = where + "/bones/" + boneName;
      BoneTimeline timeline;
      timeline.bone = data->FindBone(boneName);
      if (timeline.bone < 0) r.Fail(bw, "no bone named '" + boneName + "'");
      if (!keys.is_object()) r.Fail(bw, "expected rotate, translate or scale keys");
      // ReadKeys treats a missing name as no keys, so a misspelt timeline such as "rotation" would
      // be ignored in silence without this loop.
      for (auto& [kind, _] : keys.items())
        if (kind != "rotate" && kind != "translate" && kind != "scale")
          r.Fail(bw + "/" + kind, "unknown timeline (rotate, translate or scale)");
      timeline.rotate = ReadKeys(r, keys, "rotate", true, 0, bw);
      timeline.translate = ReadKeys(r, keys, "translate", false, 0, bw);
      // Translations are the only keys that are lengths, so they alone take the file's scale.
      for (auto& k : timeline.translate) {
        k.x *= scale;
        k.y *= scale;
      }
      timeline.scale = ReadKeys(r, keys, "scale", false, 1, bw);
      end =
          std::max({end, EndOf(timeline.rotate), EndOf(timeline.translate), EndOf(timeline.scale)});
      animation.bones.push_back(std::move(timeline));
    }
    // Without a "duration" the latest key time counts: timelines that end at 0.8 and 1.2 give 1.2.
    // A stated 2 holds the last keys for the remaining 0.8, while a stated 1 ends the animation
    // before the key at 1.2 is reached.
    animation.duration = r.Number(anim, "duration", end, where);
    if (animation.duration < 0) r.Fail(where + "/duration", "must not be negative");
    data->animations.push_back(std::move(animation));
  }
  return data;
}

}  // namespace platform
