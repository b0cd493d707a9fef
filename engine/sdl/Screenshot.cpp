/*
 * Turns the frame just drawn into a PNG on disk, and tells beforehand whether a path could take
 * one. Pixels go from the renderer into a surface the size of the viewport, are scaled to the
 * design size if that differs, lose their alpha, are encoded into a string and handed to
 * writeOutputFile. Both public functions answer with an empty string for success or with the
 * reason for failure.
 */
#include "engine/sdl/Screenshot.h"

#include "engine/core/ReplaceFile.h"

#include <SDL_image.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace engine::sdl {

namespace {

// The PNG is made in memory, then written in one step: a full disk leaves no cut-short file.
std::string encodePng(SDL_Surface* surface, std::string& error) {
    std::string bytes;
    SDL_RWops* out = SDL_AllocRW();
    if (!out) {
        error = SDL_GetError();
        return {};
    }
    // The stream appends to the local `bytes` through this pointer, so it has to be closed before
    // the function returns.
    out->hidden.unknown.data1 = &bytes;
    out->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // The offset is ignored and the end is reported, which is true for a stream that only grows.
    out->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    };
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    out->write = [](SDL_RWops* rw, const void* p, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(p), size * count);
        return count;
    };
    out->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    // The 1 makes SDL_image close the stream, and the close callback above frees it, so nothing is
    // freed here.
    if (IMG_SavePNG_RW(surface, out, 1) != 0) {
        error = IMG_GetError();
        return {};
    }
    return bytes;
}

} // namespace

std::string checkWritable(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return "it is a folder";
    // A bare file name has an empty parent, which stands for the current folder.
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (!std::filesystem::is_directory(folder, ec))
        return "no folder " + folder.string();
    if (::access(folder.c_str(), W_OK) != 0)
        return "folder " + folder.string() + ": " + std::strerror(errno);
    // A file that does not exist yet passes on its folder alone; one already there must be
    // writable too.
    if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0)
        return std::strerror(errno);
    return {};
}

std::string saveScreenshot(SDL_Renderer* renderer, const View& view,
                           const std::filesystem::path& file) {
    Rect v = view.viewport();
    SDL_Rect area{static_cast<int>(std::lround(v.minX())), static_cast<int>(std::lround(v.minY())),
                  static_cast<int>(std::lround(v.size.width)),
                  static_cast<int>(std::lround(v.size.height))};
    if (area.w <= 0 || area.h <= 0)
        return "nothing drawn (the window has no size)";
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return SDL_GetError();
    std::string error;
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                             shot->pitch) != 0)
        error = SDL_GetError();
    Size design = view.getDesignResolutionSize();
    int w = static_cast<int>(design.width), h = static_cast<int>(design.height);
    SDL_Surface* out = shot;
    // A viewport of 2192 x 1280 pixels, for example, is halved here to reach 1096 x 640.
    if (error.empty() && (area.w != w || area.h != h)) {
        out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!out || SDL_BlitScaled(shot, nullptr, out, nullptr) != 0)
            error = SDL_GetError();
    }
    if (error.empty()) {
        // Opaque: the read-back alpha means nothing.
        SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(out, SDL_PIXELFORMAT_RGB24, 0);
        std::string png = rgb ? encodePng(rgb, error) : std::string();
        if (!rgb)
            error = SDL_GetError();
        else if (error.empty())
            if (int failed = writeOutputFile(file, png); failed != 0)
                error = std::strerror(failed);
        if (rgb)
            SDL_FreeSurface(rgb);
    }
    // `out` may be null after a failed creation, or be `shot` itself, which must not be freed
    // twice.
    if (out && out != shot)
        SDL_FreeSurface(out);
    SDL_FreeSurface(shot);
    return error;
}

} // namespace engine::sdl
