/*
 * Shows a hit shape falling apart in two halves, and short flashes for hits and stars. Split takes
 * the shape's outline to world space, clips it on both sides of the blade line and stores each
 * half as a moving piece; Split and Pop both add a flash. Pieces and flashes live in fixed rings
 * whose slots are reused. Update moves and ages the live ones, and Draw paints them in world
 * coordinates, flashes beneath pieces.
 */
#include "play/HitPieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneApi.h"
#include "platform/core/Time.h"
#include "platform/render/DrawContext.h"
#include "platform/render/ShapeRenderer.h"
#include "profile/AccessibilitySettings.h"
#include "services/SoundManager.h"

using platform::Color;
using platform::Vector2;

PLATFORM_REGISTER_COMPONENT(HitPieces);

namespace {

constexpr float kGravity = -7.0f;  // world units / s²
constexpr float kDrift = 0.9f;     // speed of the halves away from the cut, world units / s
constexpr float kSpin = 140.0f;    // degrees / s

// The shape's outline in its object's local units (counter-clockwise).
std::vector<Vector2> Outline(const platform::ShapeRenderer& shape) {
  const Vector2 half = shape.size * 0.5f;
  switch (shape.shape) {
    case platform::ShapeKind::Rectangle:
      return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    case platform::ShapeKind::RoundedRectangle:
      // The corner radius is limited to half the shorter side, so opposite corners cannot overlap.
      return platform::DrawContext::RoundedRectPoints(
          -half, half, std::min({shape.cornerRadius, half.x, half.y}), 4);
    // A polygon of 28 corners stands in for the circle; its radius comes from the width alone.
    case platform::ShapeKind::Circle: {
      std::vector<Vector2> out;
      constexpr int n = 28;
      for (int i = 0; i < n; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / n;
        out.push_back({std::cos(a) * half.x, std::sin(a) * half.x});
      }
      return out;
    }
    case platform::ShapeKind::Polygon:
      return shape.points;
  }
  return {};
}

// The part of a convex polygon on the left of the line through `origin` along `dir`.
std::vector<Vector2> Clip(const std::vector<Vector2>& poly, Vector2 origin, Vector2 dir) {
  std::vector<Vector2> out;
  // Cross product with the line's direction: positive on the left, zero on the line, negative on
  // the right.
  auto side = [&](Vector2 p) { return dir.x * (p.y - origin.y) - dir.y * (p.x - origin.x); };
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const float sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    // The edge crosses the line, so the crossing point is added. With sides 1 and -3 it lies 1/4
    // of the way from a to b. The signs differ here, so the divisor cannot be zero.
    if ((sa >= 0) != (sb >= 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
  }
  return out;
}

}  // namespace

// Returns the scene's component, creating it on its own object at first use. Without a current
// scene the result is null, which callers must handle.
HitPieces* HitPieces::Instance() {
  platform::Scene* scene = platform::CurrentScene();
  if (!scene) return nullptr;
  if (auto* found = scene->FindObjectOfType<HitPieces>()) return found;
  platform::GameObject* go = scene->CreateGameObject("HitPieces");
  auto* pieces = go->AddComponent<HitPieces>();
  pieces->sortingLayerName = "Player";
  pieces->sortingOrder = 20;
  return pieces;
}

HitPieces::Piece& HitPieces::NextPiece() {
  // The oldest piece gives way when every one is live.
  Piece& p = pieces_[static_cast<size_t>(nextPiece_)];
  nextPiece_ = (nextPiece_ + 1) % kMaxPieces;
  return p;
}

void HitPieces::Split(const platform::GameObject& target, Vector2 bladeDirection, int sound) {
  const auto* shape = target.GetComponent<platform::ShapeRenderer>();
  // Without a ShapeRenderer there is no outline to cut, so not even the sound plays.
  if (!shape) return;
  if (sound >= 0)
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySfx(sound);
  const platform::Matrix2D m = target.transform().localToWorldMatrix();
  std::vector<Vector2> world;
  for (const Vector2& p : Outline(*shape)) world.push_back(m.MultiplyPoint(p));
  if (world.size() < 3) return;
  const Vector2 centre = m.MultiplyPoint({0, 0});
  Vector2 dir = bladeDirection.normalized();
  // A blade without a direction cuts horizontally.
  if (dir == Vector2{}) dir = {1, 0};
  const Vector2 normal{-dir.y, dir.x};
  // Reversing the direction makes Clip keep the other side, and the same sign drives that half
  // away from the cut. For a horizontal cut the upper half starts at 1.7 upwards (0.9 + 0.8), the
  // lower one at -0.1.
  for (int sideSign : {1, -1}) {
    std::vector<Vector2> half = Clip(world, centre, dir * static_cast<float>(sideSign));
    if (half.size() < 3) continue;
    Vector2 c;
    for (const Vector2& p : half) c += p;
    // The average of the corners becomes the piece's position and the outline is stored relative
    // to it, so that the half spins about its own middle.
    c = c / static_cast<float>(half.size());
    for (Vector2& p : half) p -= c;
    Piece& piece = NextPiece();
    piece = Piece{true,
                  std::move(half),
                  shape->color,
                  shape->outlineColor,
                  shape->outlineWidth,
                  c,
                  normal * (kDrift * static_cast<float>(sideSign)) + Vector2{0, 0.8f},
                  0.0f,
                  kSpin * static_cast<float>(sideSign),
                  0.0f};
  }
  // The flash reaches the corner farthest from the centre.
  float radius = 0;
  for (const Vector2& p : world) radius = std::max(radius, (p - centre).magnitude());
  AddFlash(centre, radius);
}

void HitPieces::AddFlash(Vector2 at, float radius) {
  // No flashes for a player who asked for less motion; the pieces still fly.
  if (AccessibilitySettings::Instance().reducedMotion) return;
  Flash& flash = flashes_[static_cast<size_t>(nextFlash_)];
  nextFlash_ = (nextFlash_ + 1) % kMaxFlashes;
  flash = Flash{true, at, radius, 0.0f};
}

void HitPieces::Pop(const platform::GameObject& star) {
  const auto* shape = star.GetComponent<platform::ShapeRenderer>();
  const platform::Matrix2D m = star.transform().localToWorldMatrix();
  // A star of 0.5 by 0.4 flashes with a radius of 0.3; one without a shape uses 0.2.
  const float radius = shape ? 0.6f * std::max(shape->size.x, shape->size.y) : 0.2f;
  AddFlash(m.MultiplyPoint({0, 0}), radius);
}

int HitPieces::livePieces() const {
  return static_cast<int>(
      std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.live; }));
}

int HitPieces::liveFlashes() const {
  return static_cast<int>(
      std::count_if(flashes_.begin(), flashes_.end(), [](const Flash& f) { return f.live; }));
}

void HitPieces::Update() {
  const float dt = platform::Time::deltaTime();
  for (Piece& p : pieces_) {
    if (!p.live) continue;
    p.age += dt;
    // An expired piece keeps its slot and is merely skipped until NextPiece hands the slot out
    // again.
    if (p.age >= kPieceLifetime) {
      p.live = false;
      continue;
    }
    // Velocity changes before position, so gravity already counts in the same frame's movement.
    p.velocity.y += kGravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  for (Flash& f : flashes_) {
    if (!f.live) continue;
    f.age += dt;
    if (f.age >= kFlashLifetime) f.live = false;
  }
}

void HitPieces::Draw(platform::DrawContext& context) {
  const platform::Matrix2D own = context.localToWorld();
  for (const Flash& f : flashes_) {
    if (!f.live) continue;
    const float t = f.age / kFlashLifetime;
    // Positions are already in world space, so the identity replaces the component's own
    // transform.
    context.SetTransform(platform::Matrix2D{});
    // Over its life a flash grows to 1.8 times its radius while its opacity falls from 0.85 to 0.
    context.FillCircle(f.position, f.radius * (1.0f + 0.8f * t), {1, 1, 0.92f, 0.85f * (1 - t)});
  }
  for (const Piece& p : pieces_) {
    if (!p.live) continue;
    // Fades over the last half of its life.
    const float t = p.age / kPieceLifetime;
    // At three quarters of its life a piece is half transparent.
    const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    context.SetTransform(platform::Matrix2D::TRS(p.position, p.rotation, {1, 1}));
    Color fill = p.color, edge = p.outlineColor;
    fill.a *= alpha;
    edge.a *= alpha;
    context.FillPolygon(p.outline, fill);
    if (p.outlineWidth > 0) context.StrokePolyline(p.outline, p.outlineWidth, edge, true);
  }
  // Puts back the transform the context came with, which both loops overwrite.
  context.SetTransform(own);
}
