#include "platform/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/SdlImports.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {

KeyCode MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the Android back key
      return KeyCode::Escape;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      return KeyCode::None;
  }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, std::string& error,
                                           int windowWidth, int windowHeight, SafeInsets insets) {
  // SDL is opened here, not at start-up; without it there is no window, and a run that can go on
  // headless does.
  if (!SdlImports::Open(SdlImports::Library::Sdl, error)) return nullptr;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Drivers that show nothing are no display, unless the user asked for one by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "no display (video driver " + name + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->insets_ = insets;
  const int referenceW = Screen::kReferenceWidth, referenceH = Screen::kReferenceHeight;
  // Fit the portrait reference into the usable part of the display.
  int winW = referenceW, winH = referenceH;
  SDL_Rect usable;
  if (windowWidth > 0 && windowHeight > 0) {
    winW = windowWidth;
    winH = windowHeight;
  } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const float scale =
        std::min({1.0f, 0.95f * usable.w / referenceW, 0.92f * usable.h / referenceH});
    winW = std::max(90, static_cast<int>(referenceW * scale));
    winH = std::max(160, static_cast<int>(referenceH * scale));
  }
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW,
                                winH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(
      w->window_, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  w->vsync_ = w->renderer_ != nullptr;
  if (!w->renderer_)
    w->renderer_ =
        SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!w->renderer_) {
    error = SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // The frame is fitted into the window by Present and pointer positions are mapped back by
  // WindowToLogical, both through one Letterbox. SDL's own logical size is not used: it would
  // also rewrite mouse and finger coordinates, and a second mapping would miss every target
  // once the window is not exactly the frame's size.
  w->backend_ = std::make_unique<SdlRenderBackend>(w->renderer_, nullptr);
  if (!w->Refit(error)) return nullptr;  // the destructor releases what was made
  Debug::Log(std::string("window: ") + name + " " + std::to_string(winW) + "x" +
             std::to_string(winH) + " renderer " +
             (SDL_GetRendererInfo(w->renderer_, &info) == 0 ? info.name : "?") +
             (w->vsync_ ? " (vsync)" : "") + ", frame " + std::to_string(w->frame_.width) + "x" +
             std::to_string(w->frame_.height));
  return w;
}

SdlWindow::~SdlWindow() {
  backend_.reset();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Refit(std::string& error) {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const FrameFit fit = FrameFit::For(outW, outH, insets_);
  if (!target_ || fit.width != targetWidth_ || fit.height != targetHeight_) {
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, fit.width, fit.height);
    if (!target) {
      error = SDL_GetError();
      return false;
    }
    backend_->SetTarget(target);
    if (target_) SDL_DestroyTexture(target_);
    target_ = target;
    targetWidth_ = fit.width;
    targetHeight_ = fit.height;
  }
  frame_ = fit;
  frame_.Apply();
  return true;
}

Letterbox SdlWindow::Fit() const {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  return Letterbox::Fit(frame_.width, frame_.height, outW, outH);
}

Vector2 SdlWindow::WindowToLogical(float x, float y) const {
  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_GetWindowSize(window_, &winW, &winH);
  // Window coordinates to output pixels (high-DPI), then undo the letterbox.
  const float px = winW > 0 ? x * outW / winW : x, py = winH > 0 ? y * outH / winH : y;
  const Vector2 frame =
      Letterbox::Fit(frame_.width, frame_.height, outW, outH).AreaToFrame({px, py});
  return {frame.x, frame_.height - frame.y};
}

void SdlWindow::PumpEvents() {
  // A resize since the last frame: the frame follows the window before this frame's input is
  // mapped onto it.
  std::string error;
  if (!Refit(error)) Debug::LogWarning("window: the frame could not follow a resize: " + error);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputEvent in;
    switch (e.type) {
      case SDL_QUIT:
        in.type = InputEventType::Quit;
        Input::Enqueue(in);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          in.type = InputEventType::FocusLost;
          Input::Enqueue(in);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          in.type = InputEventType::FocusGained;
          Input::Enqueue(in);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        in.type = InputEventType::FocusLost;
        Input::Enqueue(in);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        in.type = InputEventType::FocusGained;
        Input::Enqueue(in);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        in.key = MapKey(e.key.keysym.sym);
        if (in.key == KeyCode::None) break;
        in.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        Input::Enqueue(in);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        in.type =
            e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
        in.position = WindowToLogical(float(e.button.x), float(e.button.y));
        Input::Enqueue(in);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        in.type = InputEventType::PointerMove;
        in.position = WindowToLogical(float(e.motion.x), float(e.motion.y));
        Input::Enqueue(in);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        int winW = 0, winH = 0;
        SDL_GetWindowSize(window_, &winW, &winH);
        in.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                  : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                           : InputEventType::PointerMove;
        in.pointerId = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
        in.isTouch = true;
        in.position = WindowToLogical(e.tfinger.x * winW, e.tfinger.y * winH);
        Input::Enqueue(in);
        break;
      }
      default:
        break;
    }
  }
}

// The steady clock rather than SDL's counter: a headless run reads it too and must not open SDL.
double SdlWindow::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SdlWindow::Sleep(double seconds) {
  if (seconds > 0) SDL_Delay(static_cast<uint32_t>(seconds * 1000));
}

void SdlWindow::Present() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The whole frame, scaled to fill the window (bars only beyond the frame's proportions).
  const Letterbox box = Fit();
  const SDL_Rect picture{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                         static_cast<int>(std::lround(box.width)),
                         static_cast<int>(std::lround(box.height))};
  SDL_RenderCopy(renderer_, target_, nullptr, &picture);
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
