// SDL2, SDL_ttf and SDL_image, opened at their first call instead of at start-up. A headless run
// never draws, so it never loads them, nor the fifty-odd libraries behind them (X11, Wayland,
// PulseAudio, FreeType, HarfBuzz, the image codecs), which were most of the start-up's loading
// time. GLU (polygon tessellation, with the two OpenGL libraries it needs), libsodium (random
// identifiers) and FriBidi (text order) are opened the same way: the way to the main menu uses
// none of them, and each library loaded at start costs its mapping and relocations. The build
// links none of these libraries: each of their functions the platform calls is defined here
// under its own name and forwards to the library's own, looked up at its first call. A function
// missing from the list below is an "undefined reference" when the programs link; add it here.
// The definitions repeat the headers' declarations, so a wrong signature does not compile.

#include "platform/core/SdlImports.h"

#include <GL/glu.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fribidi.h>
#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/core/SharedLibrary.h"

namespace platform {

namespace {

struct Library {
  const char* name;     // the run-time name
  const char* devName;  // the development link, tried second
  SharedLibrary handle;
  std::string failure;  // why it could not be opened; empty until a failed try
};

std::mutex librariesMutex;
Library libraries[] = {
    {"libSDL2-2.0.so.0", "libSDL2.so", {}, {}},
    {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so", {}, {}},
    {"libSDL2_image-2.0.so.0", "libSDL2_image.so", {}, {}},
    {"libGLU.so.1", "libGLU.so", {}, {}},
    {"libsodium.so.23", "libsodium.so", {}, {}},
    {"libfribidi.so.0", "libfribidi.so", {}, {}},
};

// A library that failed once is not tried again: each call says the first reason.
bool OpenLocked(SdlImports::Library which, std::string& error) {
  Library& library = libraries[static_cast<int>(which)];
  if (library.handle.isOpen()) return true;
  if (library.failure.empty() && library.handle.Open({library.name, library.devName}, error))
    return true;
  if (library.failure.empty()) library.failure = library.name + std::string(": ") + error;
  error = library.failure;
  return false;
}

// The address of `symbol` in its library, opened on the way. Without it the call cannot go on:
// the program ends as it would have at start had the library been linked.
void* Lookup(SdlImports::Library which, const char* symbol) {
  std::lock_guard lock(librariesMutex);
  std::string error;
  void* address = nullptr;
  if (OpenLocked(which, error) &&
      libraries[static_cast<int>(which)].handle.Get(symbol, address, error))
    return address;
  std::fprintf(stderr, "inkblade: %s: %s\n", symbol, error.c_str());
  std::_Exit(127);
}

}  // namespace

bool SdlImports::Open(Library library, std::string& error) {
  std::lock_guard lock(librariesMutex);
  return OpenLocked(library, error);
}

}  // namespace platform

// One forwarding definition: the library's function is looked up once, at the first call.
#define PLATFORM_SDL_IMPORT(library, result, name, params, args)          \
  extern "C" result name params {                                         \
    static const auto real = reinterpret_cast<decltype(&::name)>(         \
        platform::Lookup(platform::SdlImports::Library::library, #name)); \
    return real args;                                                     \
  }

// clang-format off
// SDL2: the window, the renderers, surfaces, memory streams, hints, the clipboard, timers.
PLATFORM_SDL_IMPORT(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
PLATFORM_SDL_IMPORT(Sdl, Uint32, SDL_WasInit, (Uint32 flags), (flags))
PLATFORM_SDL_IMPORT(Sdl, const char*, SDL_GetError, (void), ())
PLATFORM_SDL_IMPORT(Sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
PLATFORM_SDL_IMPORT(Sdl, char*, SDL_getenv, (const char* name), (name))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_free, (void* mem), (mem))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_Delay, (Uint32 ms), (ms))
PLATFORM_SDL_IMPORT(Sdl, Uint64, SDL_GetTicks64, (void), ())
PLATFORM_SDL_IMPORT(Sdl, Uint64, SDL_GetPerformanceCounter, (void), ())
PLATFORM_SDL_IMPORT(Sdl, Uint64, SDL_GetPerformanceFrequency, (void), ())
PLATFORM_SDL_IMPORT(Sdl, int, SDL_PollEvent, (SDL_Event* event), (event))
PLATFORM_SDL_IMPORT(Sdl, char*, SDL_GetClipboardText, (void), ())
PLATFORM_SDL_IMPORT(Sdl, int, SDL_SetClipboardText, (const char* text), (text))
PLATFORM_SDL_IMPORT(Sdl, const char*, SDL_GetCurrentVideoDriver, (void), ())
PLATFORM_SDL_IMPORT(Sdl, int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
PLATFORM_SDL_IMPORT(Sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_DestroyWindow, (SDL_Window* window), (window))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h))
PLATFORM_SDL_IMPORT(Sdl, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags))
PLATFORM_SDL_IMPORT(Sdl, SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface* surface), (surface))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info), (renderer, info))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h))
PLATFORM_SDL_IMPORT(Sdl, SDL_Texture*, SDL_GetRenderTarget, (SDL_Renderer* renderer), (renderer))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_SetRenderTarget, (SDL_Renderer* renderer, SDL_Texture* texture), (renderer, texture))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode blendMode), (renderer, blendMode))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderCopy, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect), (renderer, texture, srcrect, dstrect))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderCopyF, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect), (renderer, texture, srcrect, dstrect))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderFillRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderFillRects, (SDL_Renderer* renderer, const SDL_Rect* rects, int count), (renderer, rects, count))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderFillRectsF, (SDL_Renderer* renderer, const SDL_FRect* rects, int count), (renderer, rects, count))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderDrawLines, (SDL_Renderer* renderer, const SDL_Point* points, int count), (renderer, points, count))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderGeometry, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices, const int* indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderGeometryRaw, (SDL_Renderer* renderer, SDL_Texture* texture, const float* xy, int xy_stride, const SDL_Color* color, int color_stride, const float* uv, int uv_stride, int num_vertices, const void* indices, int num_indices, int size_indices), (renderer, texture, xy, xy_stride, color, color_stride, uv, uv_stride, num_vertices, indices, num_indices, size_indices))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderSetViewport, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderSetClipRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_RenderGetClipRect, (SDL_Renderer* renderer, SDL_Rect* rect), (renderer, rect))
PLATFORM_SDL_IMPORT(Sdl, SDL_bool, SDL_RenderIsClipEnabled, (SDL_Renderer* renderer), (renderer))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderFlush, (SDL_Renderer* renderer), (renderer))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RenderReadPixels, (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch), (renderer, rect, format, pixels, pitch))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer))
PLATFORM_SDL_IMPORT(Sdl, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
PLATFORM_SDL_IMPORT(Sdl, SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer* renderer, SDL_Surface* surface), (renderer, surface))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_DestroyTexture, (SDL_Texture* texture), (texture))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_QueryTexture, (SDL_Texture* texture, Uint32* format, int* access, int* w, int* h), (texture, format, access, w, h))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_UpdateTexture, (SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch), (texture, rect, pixels, pitch))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_LockTexture, (SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch), (texture, rect, pixels, pitch))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_UnlockTexture, (SDL_Texture* texture), (texture))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode blendMode), (texture, blendMode))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_SetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
PLATFORM_SDL_IMPORT(Sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
PLATFORM_SDL_IMPORT(Sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom, (void* pixels, int width, int height, int depth, int pitch, Uint32 format), (pixels, width, height, depth, pitch, format))
PLATFORM_SDL_IMPORT(Sdl, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_FreeSurface, (SDL_Surface* surface), (surface))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_LockSurface, (SDL_Surface* surface), (surface))
PLATFORM_SDL_IMPORT(Sdl, void, SDL_UnlockSurface, (SDL_Surface* surface), (surface))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_FillRect, (SDL_Surface* dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_FillRects, (SDL_Surface* dst, const SDL_Rect* rects, int count, Uint32 color), (dst, rects, count, color))
PLATFORM_SDL_IMPORT(Sdl, SDL_bool, SDL_SetClipRect, (SDL_Surface* surface, const SDL_Rect* rect), (surface, rect))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_SetSurfaceBlendMode, (SDL_Surface* surface, SDL_BlendMode blendMode), (surface, blendMode))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_UpperBlit, (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect), (src, srcrect, dst, dstrect))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_ConvertPixels, (int width, int height, Uint32 src_format, const void* src, int src_pitch, Uint32 dst_format, void* dst, int dst_pitch), (width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch))
PLATFORM_SDL_IMPORT(Sdl, SDL_RWops*, SDL_RWFromMem, (void* mem, int size), (mem, size))
PLATFORM_SDL_IMPORT(Sdl, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
PLATFORM_SDL_IMPORT(Sdl, Sint64, SDL_RWtell, (SDL_RWops* context), (context))
PLATFORM_SDL_IMPORT(Sdl, int, SDL_RWclose, (SDL_RWops* context), (context))

// SDL_ttf: fonts, text measuring and drawing.
PLATFORM_SDL_IMPORT(Ttf, int, TTF_Init, (void), ())
PLATFORM_SDL_IMPORT(Ttf, void, TTF_Quit, (void), ())
PLATFORM_SDL_IMPORT(Ttf, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize))
PLATFORM_SDL_IMPORT(Ttf, void, TTF_CloseFont, (TTF_Font* font), (font))
PLATFORM_SDL_IMPORT(Ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font))
PLATFORM_SDL_IMPORT(Ttf, int, TTF_GlyphIsProvided32, (TTF_Font* font, Uint32 ch), (font, ch))
PLATFORM_SDL_IMPORT(Ttf, void, TTF_SetFontStyle, (TTF_Font* font, int style), (font, style))
PLATFORM_SDL_IMPORT(Ttf, void, TTF_SetFontHinting, (TTF_Font* font, int hinting), (font, hinting))
PLATFORM_SDL_IMPORT(Ttf, int, TTF_SetFontDirection, (TTF_Font* font, TTF_Direction direction), (font, direction))
PLATFORM_SDL_IMPORT(Ttf, int, TTF_SetFontScriptName, (TTF_Font* font, const char* script), (font, script))
PLATFORM_SDL_IMPORT(Ttf, int, TTF_SizeUTF8, (TTF_Font* font, const char* text, int* w, int* h), (font, text, w, h))
PLATFORM_SDL_IMPORT(Ttf, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font* font, const char* text, SDL_Color fg), (font, text, fg))

// SDL_image: pictures read from content and written as PNG.
PLATFORM_SDL_IMPORT(Image, SDL_Surface*, IMG_Load_RW, (SDL_RWops* src, int freesrc), (src, freesrc))
PLATFORM_SDL_IMPORT(Image, int, IMG_SavePNG_RW, (SDL_Surface* surface, SDL_RWops* dst, int freedst), (surface, dst, freedst))

// GLU: the tessellator that cuts polygons into triangles.
PLATFORM_SDL_IMPORT(Glu, GLUtesselator*, gluNewTess, (void), ())
PLATFORM_SDL_IMPORT(Glu, void, gluDeleteTess, (GLUtesselator* tess), (tess))
PLATFORM_SDL_IMPORT(Glu, void, gluTessCallback, (GLUtesselator* tess, GLenum which, _GLUfuncptr callback), (tess, which, callback))
PLATFORM_SDL_IMPORT(Glu, void, gluTessProperty, (GLUtesselator* tess, GLenum which, GLdouble data), (tess, which, data))
PLATFORM_SDL_IMPORT(Glu, void, gluTessNormal, (GLUtesselator* tess, GLdouble x, GLdouble y, GLdouble z), (tess, x, y, z))
PLATFORM_SDL_IMPORT(Glu, void, gluTessBeginPolygon, (GLUtesselator* tess, GLvoid* data), (tess, data))
PLATFORM_SDL_IMPORT(Glu, void, gluTessBeginContour, (GLUtesselator* tess), (tess))
PLATFORM_SDL_IMPORT(Glu, void, gluTessVertex, (GLUtesselator* tess, GLdouble* location, GLvoid* data), (tess, location, data))
PLATFORM_SDL_IMPORT(Glu, void, gluTessEndContour, (GLUtesselator* tess), (tess))
PLATFORM_SDL_IMPORT(Glu, void, gluTessEndPolygon, (GLUtesselator* tess), (tess))

// libsodium: random identifiers.
PLATFORM_SDL_IMPORT(Sodium, int, sodium_init, (void), ())
PLATFORM_SDL_IMPORT(Sodium, uint32_t, randombytes_uniform, (const uint32_t upper_bound), (upper_bound))

// FriBidi: the order of right-to-left text.
PLATFORM_SDL_IMPORT(Fribidi, void, fribidi_get_bidi_types, (const FriBidiChar* str, const FriBidiStrIndex len, FriBidiCharType* btypes), (str, len, btypes))
PLATFORM_SDL_IMPORT(Fribidi, void, fribidi_get_bracket_types, (const FriBidiChar* str, const FriBidiStrIndex len, const FriBidiCharType* types, FriBidiBracketType* btypes), (str, len, types, btypes))
PLATFORM_SDL_IMPORT(Fribidi, FriBidiParType, fribidi_get_par_direction, (const FriBidiCharType* bidi_types, const FriBidiStrIndex len), (bidi_types, len))
PLATFORM_SDL_IMPORT(Fribidi, FriBidiLevel, fribidi_get_par_embedding_levels_ex, (const FriBidiCharType* bidi_types, const FriBidiBracketType* bracket_types, const FriBidiStrIndex len, FriBidiParType* pbase_dir, FriBidiLevel* embedding_levels), (bidi_types, bracket_types, len, pbase_dir, embedding_levels))
// clang-format on
