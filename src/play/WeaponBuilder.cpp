#include "play/WeaponBuilder.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneApi.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "play/InkBlade.h"
#include "play/LevelManager.h"
#include "play/WeaponLine.h"
#include "play/WeaponOutline.h"
#include "play/ZorWeapon.h"

using platform::GameObject;
using platform::Vector2;

namespace {
void ResetWeaponBuilderStatics() { WeaponBuilder::OnWeaponBuilt.Clear(); }
PLATFORM_STATIC_RESET(ResetWeaponBuilderStatics);
}  // namespace

GameObject* WeaponBuilder::Build(const Stroke& input) {
  const float usedInk = input.usedInk;
  platform::Scene* scene = platform::CurrentScene();
  if (!scene) return nullptr;

  GameObject* root = scene->CreateGameObject("weapon_root");
  GameObject* lineObject = scene->CreateGameObject("weapon", root);
  lineObject->setTag("Weapon");
  if (const int layer = platform::Layers::NameToLayer("Weapon"); layer >= 0)
    lineObject->setLayer(layer);

  auto* rigid = root->AddComponent<platform::Rigidbody2D>();
  rigid->setIsKinematic(true);
  rigid->setUseFullKinematicContacts(true);
  rigid->setMass(usedInk / 100.0f + 0.5f);
  auto* weapon = root->AddComponent<ZorWeapon>();
  weapon->rigid = platform::Ref<platform::Rigidbody2D>(rigid);
  weapon->handTriggered = input.handTriggered;

  auto* line = lineObject->AddComponent<platform::LineRenderer>();
  line->positions.clear();
  line->material = input.material;
  line->SetColor(platform::Color::Black());
  line->SetWidth(kLineWidth);
  line->useWorldSpace = false;
  line->sortingLayerName = "Player";
  line->sortingOrder = 10;
  line->numCapVertices = 0;
  line->numCornerVertices = 0;
  // The line keeps the shape; the blade beside it draws it.
  line->setEnabled(false);
  auto* blade = lineObject->AddComponent<InkBlade>();
  blade->sortingLayerName = line->sortingLayerName;
  blade->sortingOrder = line->sortingOrder;

  const std::vector<Vector2>& stroke = input.Points();
  // Into the hand's frame: one matrix for the whole stroke.
  const platform::Matrix2D toHand =
      input.hand ? input.hand->worldToLocalMatrix() : platform::Matrix2D{};
  WeaponLine* carried = input.line;
  if (!carried || !carried->Matches(stroke, input.offsetX, input.offsetY, toHand)) {
    // Not drawn through the area (or drawn in another frame): carried here, point by point.
    static WeaponLine scratch;
    scratch.Start(input.offsetX, input.offsetY, toHand);
    for (const Vector2& point : stroke) scratch.Add(point);
    carried = &scratch;
  }
  carried->Simplified(kWeaponTolerance, line->positions);

  GameObject* slot = GameObject::FindWithTag("WeaponSlot");
  if (!slot) platform::Debug::LogWarning("weapon: no object tagged \"WeaponSlot\"");
  root->SetParent(slot, false);
  root->transform().setLocalPosition({0, 0, 0});
  root->transform().setLocalRotation(-90.0f);
  root->transform().setLocalScale({1, 1, 1});
  lineObject->SetParent(root, false);
  lineObject->transform().setLocalPosition({0, 0, 0});
  lineObject->transform().setLocalRotation(0.0f);
  lineObject->transform().setLocalScale({1, 1, 1});

  auto* collider = lineObject->AddComponent<platform::PolygonCollider2D>();
  if (!Composite(*line, *collider)) {
    platform::Debug::LogWarning("weapon: the stroke's outline encloses no area; stroke rejected");
    platform::Destroy(root);
    // Gone from the hand slot at once, not only at the end of the frame.
    root->SetActive(false);
    return nullptr;
  }

  // The records are written once the body is sound.
  LevelManager::swordShapeHistory = stroke;
  LevelManager::swordShapeHistoryInkSize = usedInk;
  // The template is copied under an inactive holder so it is never woken: its body and shapes
  // are only made when the run instantiates a live weapon from it.
  GameObject* holder = scene->CreateGameObject("weapon_template");
  holder->SetActive(false);
  GameObject* weaponGo = platform::Instantiate(*root, holder);
  weaponGo->SetActive(false);
  weaponGo->SetParent(root->parent(), false);
  platform::Destroy(holder);
  OnWeaponBuilt.Invoke(usedInk, root, weaponGo);
  return root;
}

bool WeaponBuilder::Composite(platform::LineRenderer& line, platform::PolygonCollider2D& collider) {
  // Kept from build to build: once they have held the longest line, baking allocates nothing.
  static platform::Mesh mesh;
  static std::vector<Vector2> vertices;
  line.BakeMesh(mesh);
  vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
  std::vector<Vector2> path = WeaponOutline::FromStrip(vertices, mesh.triangles, collider.offset());
  if (path.empty()) return false;
  collider.setPathCount(1);
  collider.SetPath(0, std::move(path));
  return true;
}
