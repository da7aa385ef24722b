#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The system clipboard's text.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts the text on the clipboard; false when the system refused it.
  virtual bool SetText(const std::string& text) = 0;
  // The clipboard's text ("" when it holds none).
  virtual std::string GetText() = 0;

  static Clipboard& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<Clipboard> service);
};

// The clipboard of a program without a window (and the tests' stand-in): the text is kept in
// the process, and every text set is written down.
class RecordingClipboard final : public Clipboard {
 public:
  bool SetText(const std::string& text) override {
    copied.push_back(text);
    text_ = text;
    return true;
  }
  std::string GetText() override { return text_; }
  std::vector<std::string> copied;

 private:
  std::string text_;
};

}  // namespace platform
