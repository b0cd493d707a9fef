#pragma once

#include "engine/core/Types.h"

#include <SDL.h>

#include <string>

namespace engine::sdl {

// The window (or, headless, an offscreen surface) and its renderer, for the length of a run.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string error; // why there is no renderer

    explicit Screen(bool headless);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The renderer's size in pixels (larger than the window's on a high-density screen).
    Size pixels() const;
};

} // namespace engine::sdl
