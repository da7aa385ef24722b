#include "platform/assets/PrefabBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentReflection.h"
#include "platform/assets/FieldLoadContext.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace platform {

namespace {

const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children",
    "prefab"};

void ReadObject(const nlohmann::json& j, GameObject& object, FieldLoadContext& ctx,
                const PrefabBuilder::NestedLoader& nested);

std::unique_ptr<GameObject> BuildNode(const nlohmann::json& j, FieldLoadContext& ctx,
                                      const PrefabBuilder::NestedLoader& nested) {
  if (!j.is_object()) ctx.Fail("expected an object");
  std::unique_ptr<GameObject> object;
  if (auto it = j.find("prefab"); it != j.end()) {
    if (!it->is_string()) ctx.Fail("'prefab' must be an address");
    if (!nested) ctx.Fail("nested prefabs are not available here");
    try {
      object = nested(it->get<std::string>());
    } catch (const LoadError& e) {
      ctx.Fail(std::string("in nested prefab: ") + e.what());
    }
  } else {
    object = std::make_unique<GameObject>();
  }
  ReadObject(j, *object, ctx, nested);
  return object;
}

void ReadObject(const nlohmann::json& j, GameObject& object, FieldLoadContext& ctx,
                const PrefabBuilder::NestedLoader& nested) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!kObjectKeys.contains(it.key())) ctx.Fail("unknown key '" + it.key() + "'");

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
        component->setEnabled(e->get<bool>());
      }
      Component* raw = object.AddComponent(std::move(component));
      type->load(*raw, c, ctx);
      ctx.Pop();
    }
    ctx.Pop();
  }

  if (auto it = j.find("children"); it != j.end()) {
    ctx.Push("children");
    if (!it->is_array()) ctx.Fail("expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
      ctx.Push(std::to_string(i));
      object.AddChild(BuildNode((*it)[i], ctx, nested));
      ctx.Pop();
    }
    ctx.Pop();
  }
}

}  // namespace

std::unique_ptr<GameObject> PrefabBuilder::Build(const nlohmann::json& root,
                                                 const std::string& file,
                                                 const NestedLoader& nested) {
  FieldLoadContext ctx(file, nullptr);
  std::unique_ptr<GameObject> object = BuildNode(root, ctx, nested);
  ctx.setRoot(object.get());
  ctx.ResolveDeferred();
  return object;
}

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
    std::unique_ptr<GameObject> root = BuildNode(roots[i], ctx, nested);
    holder->AddChild(std::move(root));
    ctx.Pop();
  }
  ctx.Pop();
  ctx.setRoot(holder.get());
  ctx.ResolveDeferred();
  return holder;
}

}  // namespace platform
