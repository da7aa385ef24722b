#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Matrix2D.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class Camera;

// The drawing API a renderer or UI graphic uses inside its Draw(): shapes, triangle meshes and
// textures in the local coordinates of the current transform, which the context maps to target
// pixels. Colours are multiplied by the current alpha (canvas groups, fades).
class DrawContext {
 public:
  // `worldToPixel` maps world units to target pixels (y down).
  DrawContext(RenderBackend& backend, const Matrix2D& worldToPixel, int width, int height,
              const Camera* camera = nullptr);

  // The local-to-world matrix the following shapes are given in.
  void SetTransform(const Matrix2D& localToWorld);
  const Matrix2D& localToWorld() const { return localToWorld_; }
  const Matrix2D& localToPixel() const { return localToPixel_; }
  const Matrix2D& worldToPixel() const { return worldToPixel_; }
  // Target pixels per local unit (mean of both axes): picks segment counts and text sizes.
  float pixelsPerUnit() const;
  const Camera* camera() const { return camera_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Multiplies every colour's alpha by `alpha` until the matching PopAlpha.
  void PushAlpha(float alpha);
  // Multiplies every colour by `tint` (white: no change) until changed again.
  void SetTint(Color tint) { tint_ = tint; }
  void PopAlpha();
  // Mixes every colour towards `wash` by `amount` (0: no change) until changed again: a faded,
  // opaque picture whose overlapping parts do not show through each other.
  void SetWash(Color wash, float amount) {
    wash_ = wash;
    washAmount_ = amount;
  }
  float alpha() const { return alphaStack_.back(); }
  // Limits drawing to the pixel bounds of a local rectangle (intersected with the current clip).
  void PushClip(Vector2 localMin, Vector2 localMax);
  void PopClip();

  void FillRect(Vector2 min, Vector2 max, Color color);
  void FillRoundedRect(Vector2 min, Vector2 max, float radius, Color color);
  void FillCircle(Vector2 center, float radius, Color color);
  // A simple polygon (convex or not, no self-crossings) in either winding.
  void FillPolygon(std::span<const Vector2> points, Color color);
  // A polyline of `width` local units; `closed` joins the last point to the first.
  void StrokePolyline(std::span<const Vector2> points, float width, Color color,
                      bool closed = false);
  void StrokeRect(Vector2 min, Vector2 max, float width, Color color);
  void StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width, Color color);
  void StrokeCircle(Vector2 center, float radius, float width, Color color);
  // Triangles in local coordinates; `colors` and `uvs` may be empty (white, (0, 0)).
  void DrawTriangles(std::span<const Vector2> positions, std::span<const Color> colors,
                     std::span<const Vector2> uvs, std::span<const int> indices,
                     const Texture2D* texture = nullptr, Color tint = Color::White());
  // A texture stretched over the local rectangle; `uvMin`/`uvMax` pick part of it (v down).
  void DrawTexture(const Texture2D& texture, Vector2 min, Vector2 max, Color tint = Color::White(),
                   Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});

  // Points of a rounded rectangle outline (counter-clockwise), for fills and hit tests.
  static std::vector<Vector2> RoundedRectPoints(Vector2 min, Vector2 max, float radius,
                                                int segmentsPerCorner);
  // Triangle indices of a simple polygon by ear clipping (empty for fewer than 3 points).
  static std::vector<int> Triangulate(std::span<const Vector2> points);

  // Number of geometry calls sent so far (benchmarks, tests).
  int drawCalls() const { return drawCalls_; }

 private:
  // Hands a one-colour polygon (local points) to the backend's own fill; false when the
  // backend has none and triangles must be drawn.
  bool FillPixels(std::span<const Vector2> local, Color color);
  int SegmentsFor(float radius) const;
  // Whether a box of target pixels lies wholly outside the target and the clip (nothing of a
  // shape inside it could show, so its geometry is not built).
  bool Hidden(Vector2 pixelMin, Vector2 pixelMax) const;
  void Submit(const Texture2D* texture, std::vector<RenderVertex>& vertices,
              std::span<const int> indices);
  RenderVertex Vertex(Vector2 local, Color color, Vector2 uv = {}) const;
  Color Apply(Color c) const {
    if (washAmount_ > 0.0f) {
      const float k = washAmount_;
      c = {c.r + (wash_.r - c.r) * k, c.g + (wash_.g - c.g) * k, c.b + (wash_.b - c.b) * k, c.a};
    }
    return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a * alpha()};
  }

  RenderBackend& backend_;
  Matrix2D worldToPixel_;
  Matrix2D localToWorld_;
  Matrix2D localToPixel_;
  int width_, height_;
  const Camera* camera_;
  std::vector<float> alphaStack_{1.0f};
  std::vector<std::optional<PixelRect>> clipStack_{std::nullopt};
  std::vector<RenderVertex> scratch_;
  std::vector<Vector2> ring_, pixels_;
  Color tint_ = Color::White();
  Color wash_ = Color::White();
  float washAmount_ = 0.0f;
  int drawCalls_ = 0;
};

}  // namespace platform
