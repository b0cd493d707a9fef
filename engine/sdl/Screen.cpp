/*
 * Creates the SDL renderer a run draws with: a software one over an offscreen surface when
 * headless, otherwise one on a resizable window. A failure leaves `renderer` null and SDL's reason
 * in `error`, so the caller has to look at those before drawing or asking for the size.
 */
#include "engine/sdl/Screen.h"

namespace engine::sdl {

Screen::Screen(bool headless) {
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kDesignSize.width),
                                                 static_cast<int>(kDesignSize.height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window = SDL_CreateWindow("Tiptoe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(kDesignSize.width),
                                  static_cast<int>(kDesignSize.height),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) {
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            // Without an accelerated renderer that can draw to textures, a software one still lets
            // the window run.
            if (!renderer)
                renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer)
        error = SDL_GetError();
}

Screen::~Screen() {
    // The renderer goes first, because it draws into the surface or window destroyed after it.
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
    if (window)
        SDL_DestroyWindow(window);
}

Size Screen::pixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace engine::sdl
