#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

// The level report's plot: tolerance and three-star tolerance by level, one panel per episode,
// with the line of level 2's tolerance for comparison. The same drawing as SVG text and as a PNG
// drawn with the game's renderer.
class LevelReportPlot {
 public:
  static constexpr int kWidth = 1280, kHeight = 560;
  explicit LevelReportPlot(std::vector<nlohmann::ordered_json> lines);
  std::string Svg() const;
  // Writes the PNG; "" or why it could not.
  std::string WritePng(const std::string& file) const;

  struct Painter;  // what the drawing is made with (SVG elements or the renderer)

 private:
  void Paint(Painter& painter) const;
  std::vector<nlohmann::ordered_json> lines_;
};

}  // namespace app
