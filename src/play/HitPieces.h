#pragma once

#include <array>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"

namespace platform {
class GameObject;
class ShapeRenderer;
}  // namespace platform

// What a struck fruit or candle leaves: its shape cut in two along the blade, the halves
// drifting apart, falling and fading, over a short white flash. Pictures only: the pieces have
// no body or collider, live on their own object at the scene root (outside the level and the
// character, so no run result sees them) and are gone after their lifetime. Pieces and flashes
// come from fixed pools that are reused.
class HitPieces : public platform::Renderer {
 public:
  static constexpr int kMaxPieces = 32;
  static constexpr int kMaxFlashes = 8;
  // Seconds of game time a piece and a flash last.
  static constexpr float kPieceLifetime = 0.9f;
  static constexpr float kFlashLifetime = 0.15f;

  struct Piece {
    bool live = false;
    std::vector<platform::Vector2> outline;  // around the piece's centre, world units
    platform::Color color, outlineColor;
    float outlineWidth = 0;
    platform::Vector2 position, velocity;
    float rotation = 0, spin = 0, age = 0;
  };
  struct Flash {
    bool live = false;
    platform::Vector2 position;
    float radius = 0, age = 0;
  };

  // The effects object of the current scene, made when first needed.
  static HitPieces* Instance();
  // Cuts the shape of `target` (its own ShapeRenderer) along `bladeDirection` (world) into two
  // pieces and flashes at its centre, with the sound effect `sound` (none when negative).
  // Nothing for a target without a shape.
  void Split(const platform::GameObject& target, platform::Vector2 bladeDirection, int sound = -1);

  // A taken star's pop: the flash alone, at the size of its shape.
  void Pop(const platform::GameObject& star);

  int livePieces() const;
  int liveFlashes() const;
  const std::array<Piece, kMaxPieces>& pieces() const { return pieces_; }

  void Update() override;
  void Draw(platform::DrawContext& context) override;

 private:
  Piece& NextPiece();
  void AddFlash(platform::Vector2 at, float radius);
  std::array<Piece, kMaxPieces> pieces_{};
  std::array<Flash, kMaxFlashes> flashes_{};
  int nextPiece_ = 0, nextFlash_ = 0;
};
