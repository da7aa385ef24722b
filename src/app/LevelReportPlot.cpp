/*
 * Draws the report's chart through one routine, Paint, which places every shape and picks every
 * colour, while a Painter decides what the shapes are made of. SvgPainter appends elements to a
 * string and RenderPainter calls the game's draw context, so both outputs show the same figure.
 * Svg and WritePng each make their painter, run Paint and then wrap or encode the result. Both
 * painters take pixels with y down, and later calls cover earlier ones.
 */
#include "app/LevelReportPlot.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/render/DrawContext.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/storage/Storage.h"
#include "platform/ui/FontLibrary.h"

namespace app {

using platform::Color;
using platform::Vector2;

// What the plot is drawn with: SVG elements or the renderer's shapes, in pixels, y down.
struct LevelReportPlot::Painter {
  // Which part of the text sits at the given x: its left edge, its centre or its right edge.
  enum class Anchor { Start, Middle, End };
  virtual ~Painter() = default;
  virtual void Rect(Vector2 min, Vector2 max, Color fill) = 0;
  virtual void Line(const std::vector<Vector2>& points, float width, Color color, bool dashed) = 0;
  virtual void Dot(Vector2 centre, float radius, Color color) = 0;
  // `at` is the text's baseline point at its anchor.
  virtual void Text(Vector2 at, int size, const std::string& text, Color color, Anchor anchor) = 0;
};

namespace {

using Anchor = LevelReportPlot::Painter::Anchor;

// Components run from 0 to 1, the range that Hex relies on.
constexpr Color kInk{0.17f, 0.18f, 0.26f, 1};
constexpr Color kGrid{0.85f, 0.86f, 0.9f, 1};
constexpr Color kTolerance{0.11f, 0.44f, 0.72f, 1};
constexpr Color kThreeStars{0.88f, 0.48f, 0.12f, 1};
constexpr Color kReference{0.55f, 0.55f, 0.6f, 1};

// The seven characters and the closing zero fill the buffer exactly, so components must stay
// within 0 to 1. kInk's red is 0.17 * 255 = 43.35, rounded to 43 or 2B, and the whole colour is
// #2B2E42. Alpha is dropped.
std::string Hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
  return text;
}

// Meant for text between tags: quotes stay as they are, so the result does not suit an attribute
// value. Working character by character keeps the added ampersands from being escaped again.
std::string Escape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '<')
      out += "&lt;";
    else if (ch == '>')
      out += "&gt;";
    else if (ch == '&')
      out += "&amp;";
    else
      out += ch;
  }
  return out;
}

class SvgPainter : public LevelReportPlot::Painter {
 public:
  // Grows by one element per call; Svg reads it after Paint has finished.
  std::string body;
  void Rect(Vector2 min, Vector2 max, Color fill) override {
    char text[160];
    // SVG wants a corner and a size, so the opposite corner is turned into width and height.
    std::snprintf(text, sizeof text, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\"",
                  min.x, min.y, max.x - min.x, max.y - min.y);
    body += std::string(text) + " fill=\"" + Hex(fill) + "\"/>\n";
  }
  void Line(const std::vector<Vector2>& points, float width, Color color, bool dashed) override {
    // The dash pattern, 6 drawn and 5 left open, is the one RenderPainter cuts by hand; change
    // both together.
    body += "<polyline fill=\"none\" stroke=\"" + Hex(color) + "\" stroke-width=\"" +
            Number(width) + "\"" + (dashed ? " stroke-dasharray=\"6 5\"" : "") + " points=\"";
    for (const Vector2& p : points) body += Number(p.x) + "," + Number(p.y) + " ";
    body += "\"/>\n";
  }
  void Dot(Vector2 c, float r, Color color) override {
    body += "<circle cx=\"" + Number(c.x) + "\" cy=\"" + Number(c.y) + "\" r=\"" + Number(r) +
            "\" fill=\"" + Hex(color) + "\"/>\n";
  }
  void Text(Vector2 at, int size, const std::string& text, Color color, Anchor anchor) override {
    const char* a = anchor == Anchor::Start ? "start" : anchor == Anchor::Middle ? "middle" : "end";
    body += "<text x=\"" + Number(at.x) + "\" y=\"" + Number(at.y) + "\" font-size=\"" +
            std::to_string(size) + "\" text-anchor=\"" + a + "\" fill=\"" + Hex(color) + "\">" +
            Escape(text) + "</text>\n";
  }

 private:
  static std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
  }
};

class RenderPainter : public LevelReportPlot::Painter {
 public:
  // Holds only a reference, so the context must outlive the painter.
  explicit RenderPainter(platform::DrawContext& context) : context_(context) {}
  void Rect(Vector2 min, Vector2 max, Color fill) override { context_.FillRect(min, max, fill); }
  void Line(const std::vector<Vector2>& points, float width, Color color, bool dashed) override {
    if (!dashed) {
      context_.StrokePolyline(points, width, color);
      return;
    }
    // Each step of 11 pixels is a dash of 6 and a gap of 5, with the last dash cut at the
    // segment's end: a length of 15 gives 0-6 and 11-15. The pattern starts anew at each point. A
    // segment of length 0 never enters the inner loop, so nothing is divided by zero.
    for (size_t i = 1; i < points.size(); ++i) {
      const Vector2 a = points[i - 1], b = points[i];
      const float length = Vector2::Distance(a, b);
      for (float s = 0; s < length; s += 11.0f) {
        const Vector2 p = a + (b - a) * (s / length);
        const Vector2 q = a + (b - a) * (std::min(s + 6.0f, length) / length);
        const std::vector<Vector2> dash{p, q};
        context_.StrokePolyline(dash, width, color);
      }
    }
  }
  void Dot(Vector2 c, float r, Color color) override { context_.FillCircle(c, r, color); }
  void Text(Vector2 at, int size, const std::string& text, Color color, Anchor anchor) override {
    const std::string font = platform::FontLibrary::defaultFont();
    const auto glyphs = platform::FontLibrary::Render(font, size, text);
    // Without a glyph picture this label is left out and the rest of the plot is still drawn.
    if (!glyphs) return;
    const float w = static_cast<float>(glyphs->width()), h = static_cast<float>(glyphs->height());
    // The anchor becomes a left edge using the measured width: a text 100 wide, centred at 640,
    // starts at 590.
    const float x = anchor == Anchor::Start    ? at.x
                    : anchor == Anchor::Middle ? at.x - w / 2
                                               : at.x - w;
    // The glyph picture's baseline sits about a fifth of its height above its bottom.
    const float top = at.y - h * 0.8f;
    // Texture rows run bottom-up; the plot's y runs down.
    context_.DrawTexture(*glyphs, {x, top}, {x + w, top + h}, color, {0, 1}, {1, 0});
  }

 private:
  platform::DrawContext& context_;
};

// A missing or non-numeric value becomes -1, which callers skip by testing for 0 or more, so a
// real share of 0 is still drawn.
double Share(const nlohmann::ordered_json& line, const char* key) {
  const auto it = line.find(key);
  return it != line.end() && it->is_number() ? it->get<double>() : -1.0;
}

}  // namespace

// Keeps its own list, so the caller's lines stay usable after the plot is built.
LevelReportPlot::LevelReportPlot(std::vector<nlohmann::ordered_json> lines)
    : lines_(std::move(lines)) {}

// The order of calls is the stacking order: white page, legend, then for each panel its
// background, grid, reference line, curves and labels.
void LevelReportPlot::Paint(Painter& p) const {
  p.Rect({0, 0}, {kWidth, kHeight}, Color::White());
  p.Text({kWidth / 2.0f, 36}, 24, "How much each level forgives: share of probe strokes that win",
         kInk, Anchor::Middle);
  // Legend.
  const float ly = 66;
  // `ly` is the text's baseline; 6 pixels higher the sample stroke runs through the middle of the
  // letters.
  p.Line({{360, ly - 6}, {396, ly - 6}}, 3, kTolerance, false);
  p.Text({404, ly}, 16, "wins (tolerance)", kInk, Anchor::Start);
  p.Line({{560, ly - 6}, {596, ly - 6}}, 3, kThreeStars, false);
  p.Text({604, ly}, 16, "wins with three stars", kInk, Anchor::Start);
  p.Line({{800, ly - 6}, {836, ly - 6}}, 2, kReference, true);
  p.Text({844, ly}, 16, "level 2", kInk, Anchor::Start);

  // The map puts the panels in episode order. The pointers refer into `lines_`, which does not
  // change while painting.
  std::map<int, std::vector<const nlohmann::ordered_json*>> episodes;
  // Stays negative when level 2 is not in the report or has no tolerance, and then no reference
  // line is drawn.
  double level2 = -1;
  for (const auto& line : lines_) {
    episodes[line.value("episode", 1)].push_back(&line);
    if (line.value("level", 0) == 2) level2 = Share(line, "tolerance");
  }
  // At least one panel, so an empty report does not divide by zero below.
  const int panels = std::max(1, static_cast<int>(episodes.size()));
  const float left = 70, right = kWidth - 20, top = 100, bottom = kHeight - 60, gap = 24;
  // With three panels this is (1260 - 70 - 48) / 3, about 380.7 pixels each.
  const float panelWidth = (right - left - gap * static_cast<float>(panels - 1)) / panels;
  // The y axis, shared by all panels.
  for (int pct = 0; pct <= 100; pct += 25) {
    // The plot area runs from y 500 at 0% up to y 100 at 100%, so 25% lies at 400.
    const float y = bottom - (bottom - top) * static_cast<float>(pct) / 100.0f;
    p.Text({left - 8, y + 5}, 14, std::to_string(pct) + "%", kInk, Anchor::End);
  }
  int panel = 0;
  for (const auto& [episode, levels] : episodes) {
    const float x0 = left + static_cast<float>(panel++) * (panelWidth + gap), x1 = x0 + panelWidth;
    p.Rect({x0, top}, {x1, bottom}, {0.97f, 0.97f, 0.98f, 1});
    for (int pct = 0; pct <= 100; pct += 25) {
      const float y = bottom - (bottom - top) * static_cast<float>(pct) / 100.0f;
      p.Line({{x0, y}, {x1, y}}, 1, kGrid, false);
    }
    p.Text({(x0 + x1) / 2, top - 10}, 18, "Episode " + std::to_string(episode), kInk,
           Anchor::Middle);
    const size_t n = levels.size();
    // Each level gets an equal slot and sits in its middle: ten levels in 380 pixels have slots of
    // 38, the first point 19 from the edge. The place follows the order in the panel, not the
    // level's number.
    auto xAt = [&](size_t i) {
      return x0 + panelWidth * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    };
    // Clamped, so no value leaves the panel; a share of 0.75 lands at y 200.
    auto yAt = [&](double share) {
      return bottom - (bottom - top) * static_cast<float>(std::clamp(share, 0.0, 1.0));
    };
    if (level2 >= 0) p.Line({{x0, yAt(level2)}, {x1, yAt(level2)}}, 2, kReference, true);
    // The tolerance comes second and so stays visible where both curves coincide.
    for (auto [key, color] :
         {std::pair{"threeStarTolerance", kThreeStars}, std::pair{"tolerance", kTolerance}}) {
      std::vector<Vector2> points;
      // A level without the value adds no point, and the line joins its neighbours directly.
      for (size_t i = 0; i < n; ++i)
        if (const double s = Share(*levels[i], key); s >= 0) points.push_back({xAt(i), yAt(s)});
      // One point makes no line; the dot below still shows it.
      if (points.size() > 1) p.Line(points, 3, color, false);
      for (const Vector2& q : points) p.Dot(q, 4.5f, color);
    }
    for (size_t i = 0; i < n; ++i) {
      p.Text({xAt(i), bottom + 22}, 14, std::to_string(levels[i]->value("level", 0)), kInk,
             Anchor::Middle);
      // Marks a level whose line carries an error, as its shares may rest on fewer plays than the
      // others.
      if (levels[i]->contains("error"))
        p.Text({xAt(i), bottom - 8}, 14, "!", kThreeStars, Anchor::Middle);
    }
  }
  p.Text({kWidth / 2.0f, kHeight - 14}, 16, "level", kInk, Anchor::Middle);
}

// The viewBox repeats the pixel size, so a viewer can scale the picture without changing any
// coordinate.
std::string LevelReportPlot::Svg() const {
  SvgPainter painter;
  Paint(painter);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) +
         "\" height=\"" + std::to_string(kHeight) + "\" viewBox=\"0 0 " + std::to_string(kWidth) +
         " " + std::to_string(kHeight) + "\" font-family=\"DejaVu Sans, sans-serif\">\n" +
         painter.body + "</svg>\n";
}

// Reports trouble as text, including the exception of a failed write; an empty string means the
// file was written.
std::string LevelReportPlot::WritePng(const std::string& file) const {
  auto backend = platform::SdlRenderBackend::CreateOffscreen(kWidth, kHeight);
  if (!backend) return "the plot: no offscreen renderer";
  // Painting has to happen between Begin and End, and the pixels are read back after End.
  backend->Begin(kWidth, kHeight);
  backend->Clear(Color::White(), {0, 0, kWidth, kHeight});
  platform::DrawContext context(*backend, platform::Matrix2D(), kWidth, kHeight);
  RenderPainter painter(context);
  Paint(painter);
  backend->End();
  const auto png = backend->ReadPixels().EncodeToPNG(false);
  if (png.empty()) return "the plot: the picture could not be encoded";
  try {
    platform::Storage::WriteAllBytes(file, png);
  } catch (const std::exception& e) {
    return std::string("the plot: ") + e.what();
  }
  return "";
}

}  // namespace app
