/*
 * Builds GameObject trees from prefab and scene JSON. MakeNode creates one object, plain or from a
 * nested prefab, and ReadOwn applies the node's keys and components to it. Prefabs go through
 * Stepwise, which keeps a stack of open nodes so that work can stop between objects; Build is the
 * same machine run in one step. Scenes use the recursive BuildNode instead. Both routes share a
 * FieldLoadContext that tracks the JSON path for errors and collects object references, which are
 * resolved once the whole tree is joined and set as root.
 */
#include "platform/assets/PrefabBuilder.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/assets/ComponentReflection.h"
#include "platform/assets/FieldLoadContext.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace platform {

namespace {

const std::set<std::string, std::less<>> kObjectKeys = {
    "name",     "active", "tag",        "layer",    "position",
    "rotation", "scale",  "components", "children", "prefab"};

void ReadOwn(const nlohmann::json& j, GameObject& object, FieldLoadContext& ctx);

// A node's object with its own keys and components; its children are made by the caller.
std::unique_ptr<GameObject> MakeNode(const nlohmann::json& j, FieldLoadContext& ctx,
                                     const PrefabBuilder::NestedLoader& nested) {
  if (!j.is_object()) ctx.Fail("expected an object");
  std::unique_ptr<GameObject> object;
  if (auto it = j.find("prefab"); it != j.end()) {
    if (!it->is_string()) ctx.Fail("'prefab' must be an address");
    if (!nested) ctx.Fail("nested prefabs are not available here");
    try {
      object = nested(it->get<std::string>());
    } catch (const LoadError& e) {
      // Rethrown with the outer place in front, so the message reads like "outer.json:
      // /children/2: in nested prefab: " followed by the inner file, path and reason.
      ctx.Fail(std::string("in nested prefab: ") + e.what());
    }
  } else {
    object = std::make_unique<GameObject>();
  }
  // Applied after the nested prefab is made, so this node's keys override the prefab's values and
  // its components are added to those already there.
  ReadOwn(j, *object, ctx);
  return object;
}

// The object may already carry values from a nested prefab, so keys that are absent must leave it
// alone. "children" and "prefab" pass the key check but are handled by the callers.
void ReadOwn(const nlohmann::json& j, GameObject& object, FieldLoadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!kObjectKeys.contains(it.key())) ctx.Fail("unknown key '" + it.key() + "'");

  // Reads the key into value if it is present and says whether it was, so that setters run just
  // for keys the node really has.
  auto field = [&](const char* key, auto& value) {
    if (auto it = j.find(key); it != j.end()) {
      ctx.Push(key);
      reflection::ReadValue(*it, value, ctx);
      ctx.Pop();
      return true;
    }
    return false;
  };

  std::string name = object.name();
  if (field("name", name)) object.setName(name);
  bool active = object.activeSelf();
  if (field("active", active)) object.SetActive(active);
  std::string tag = object.tag();
  if (field("tag", tag)) object.setTag(tag);
  if (auto it = j.find("layer"); it != j.end()) {
    ctx.Push("layer");
    if (it->is_string()) {
      // A negative result means no layer has that name.
      const int layer = Layers::NameToLayer(it->get<std::string>());
      if (layer < 0) ctx.Fail("unknown layer '" + it->get<std::string>() + "'");
      object.setLayer(layer);
    } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
      object.setLayer(it->get<int>());
    } else {
      ctx.Fail("expected a layer name or a number 0..31");
    }
    ctx.Pop();
  }
  Vector3 position = object.transform().localPosition();
  if (field("position", position)) object.transform().setLocalPosition(position);
  float rotation = object.transform().localRotation();
  if (field("rotation", rotation)) object.transform().setLocalRotation(rotation);
  if (auto it = j.find("scale"); it != j.end()) {
    ctx.Push("scale");
    // A single number scales uniformly: 2 gives (2, 2, 2). For [2, 3] ReadValue leaves z at 0,
    // which would flatten the object, so z is put back to 1 and the result is (2, 3, 1).
    Vector3 scale = Vector3::one();
    if (it->is_number()) {
      const float s = it->get<float>();
      scale = {s, s, s};
    } else {
      reflection::ReadValue(*it, scale, ctx);
      if (it->size() == 2) scale.z = 1;
    }
    object.transform().setLocalScale(scale);
    ctx.Pop();
  }

  if (auto it = j.find("components"); it != j.end()) {
    ctx.Push("components");
    if (!it->is_array()) ctx.Fail("expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& c = (*it)[i];
      ctx.Push(std::to_string(i));
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        ctx.Fail("a component needs a \"type\"");
      const std::string typeName = c["type"].get<std::string>();
      const ComponentType* type = ComponentRegistry::Find(typeName);
      if (!type) ctx.Fail("unknown component type '" + typeName + "'");
      std::unique_ptr<Component> component = type->create();
      if (auto e = c.find("enabled"); e != c.end()) {
        if (!e->is_boolean()) ctx.Fail("'enabled' must be true or false");
        // Set before AddComponent, so the component joins the object already in its authored
        // enabled state.
        component->setEnabled(e->get<bool>());
      }
      // Ownership moves to the object here, so loading goes on through the returned pointer.
      // Deferred references will point into this component, which has to stay alive until they are
      // resolved.
      Component* raw = object.AddComponent(std::move(component));
      type->load(*raw, c, ctx);
      ctx.Pop();
    }
    ctx.Pop();
  }
}

// A node and all below it, in one go (the roots of a scene).
std::unique_ptr<GameObject> BuildNode(const nlohmann::json& j, FieldLoadContext& ctx,
                                      const PrefabBuilder::NestedLoader& nested) {
  std::unique_ptr<GameObject> object = MakeNode(j, ctx, nested);
  // On a nested prefab node these children are added to the ones the prefab brought with it.
  if (auto it = j.find("children"); it != j.end()) {
    ctx.Push("children");
    if (!it->is_array()) ctx.Fail("expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
      ctx.Push(std::to_string(i));
      object->AddChild(BuildNode((*it)[i], ctx, nested));
      ctx.Pop();
    }
    ctx.Pop();
  }
  return object;
}

}  // namespace

std::unique_ptr<GameObject> PrefabBuilder::Build(const nlohmann::json& root,
                                                 const std::string& file,
                                                 const NestedLoader& nested) {
  Stepwise build(root, file, nested);
  // The largest int stands for no limit: Step then ignores the nested prefab pauses and finishes
  // the tree in this one call.
  build.Step(std::numeric_limits<int>::max());
  return build.Take();
}

PrefabBuilder::Stepwise::Stepwise(const nlohmann::json& root, std::string file, NestedLoader nested)
    : root_(&root),
      nested_(std::move(nested)),
      ctx_(std::make_unique<FieldLoadContext>(std::move(file), nullptr)) {}

PrefabBuilder::Stepwise::~Stepwise() = default;

// Makes a node's object and opens it for its children; returns the units it cost.
int PrefabBuilder::Stepwise::Begin(const nlohmann::json& node) {
  Open open{MakeNode(node, *ctx_, nested_), nullptr};
  if (auto it = node.find("children"); it != node.end()) {
    // The segment stays on the path until Step closes this node, so errors in its children report
    // their full place.
    ctx_->Push("children");
    if (!it->is_array()) ctx_->Fail("expected an array");
    open.children = &*it;
  }
  const auto components = node.find("components");
  // An object with three components costs 4. What a nested prefab contains is not counted.
  const int cost = 1 + (components != node.end() ? static_cast<int>(components->size()) : 0);
  open_.push_back(std::move(open));
  return cost;
}

bool PrefabBuilder::Stepwise::Step(int budget) {
  if (done_) return true;
  // Depth first, each object made before its children and given to its parent once they are all
  // made: the order of the recursive build, so the same tree.
  const int given = budget;
  const bool bounded = budget < std::numeric_limits<int>::max();
  if (!started_) {
    started_ = true;
    budget -= Begin(*root_);
  }
  while (!open_.empty()) {
    // Begin pushes onto open_ and may move its elements, so top must not be used after that call;
    // the loop fetches it afresh. The child reference points into the JSON and is unaffected.
    Open& top = open_.back();
    if (top.children && top.next < top.children->size()) {
      const nlohmann::json& child = (*top.children)[top.next];
      // A nested prefab is made whole, of a size not known here: it starts a step of its own
      // and ends it.
      const bool nested = bounded && child.is_object() && child.contains("prefab");
      // With a budget of 10, a nested prefab that comes after a sibling costing 1 finds 9 < 10 and
      // waits for the next call, where it goes first. A budget of 0 or less makes no further
      // child, though finished nodes can still be closed.
      if (budget <= 0 || (nested && budget < given)) return false;
      ctx_->Push(std::to_string(top.next));
      budget -= Begin(child);
      // Drops what is left of the budget, so the next child waits for another call.
      if (nested) budget = std::min(budget, 0);
      continue;
    }
    // Undoes the "children" segment pushed by Begin. The node's own index is popped further down,
    // after it joins its parent; the root has no index and leaves the loop before that.
    if (top.children) ctx_->Pop();
    std::unique_ptr<GameObject> finished = std::move(top.object);
    open_.pop_back();
    if (open_.empty()) {
      result_ = std::move(finished);
      break;
    }
    open_.back().object->AddChild(std::move(finished));
    ctx_->Pop();
    ++open_.back().next;
  }
  // References may name objects anywhere in the tree, so they are resolved after the last child is
  // attached. done_ is set afterwards, so a failed reference never counts as a finished build.
  ctx_->setRoot(result_.get());
  ctx_->ResolveDeferred();
  done_ = true;
  return true;
}

std::unique_ptr<GameObject> PrefabBuilder::Stepwise::Take() { return std::move(result_); }

std::unique_ptr<GameObject> PrefabBuilder::BuildScene(const nlohmann::json& scene,
                                                      const std::string& file,
                                                      const NestedLoader& nested) {
  FieldLoadContext ctx(file, nullptr);
  if (!scene.is_object() || !scene.contains("roots") || !scene["roots"].is_array())
    ctx.Fail("a scene needs \"roots\": [ … ]");
  auto holder = std::make_unique<GameObject>("scene");
  ctx.Push("roots");
  const auto& roots = scene["roots"];
  for (size_t i = 0; i < roots.size(); ++i) {
    ctx.Push(std::to_string(i));
    holder->AddChild(BuildNode(roots[i], ctx, nested));
    ctx.Pop();
  }
  ctx.Pop();
  // Resolving waits until all roots hang under the holder, so an object in the first root can
  // refer to one in the last.
  ctx.setRoot(holder.get());
  ctx.ResolveDeferred();
  return holder;
}

}  // namespace platform
