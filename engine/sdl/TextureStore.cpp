/*
 * Turns picture files into SDL textures or ARGB surfaces on demand and keeps a running byte count
 * of them. A request for either form takes the same path: entryFor finds or creates the entry and
 * stamps it with the current frame, makeRoom evicts older pictures, a loader decodes the file, and
 * loaded settles the count or records the failure. The stamp has to come before the eviction,
 * because it is what keeps the requested entry from being erased while its pointer is in use. A
 * failed entry stays in the map, so the file is not tried again.
 */
#include "engine/sdl/TextureStore.h"

#include "engine/core/ImageInfo.h"
#include "engine/core/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>

namespace engine::sdl {

SDL_Surface* TextureStore::decode(const std::string& path, int width, int height) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    // The byte count is worked out from the header's size, so a picture that decodes to another
    // size would make the accounting wrong.
    if (picture && (picture->w != width || picture->h != height)) {
        SDL_SetError("the file holds %d x %d pixels, its header said %d x %d", picture->w,
                     picture->h, width, height);
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

namespace {
// In the screen's own format: the software renderer blends that many times faster than,
// say, a JPEG's three bytes a pixel.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
} // namespace

SDL_Texture* TextureStore::loadTexture(const std::string& path, int width, int height) {
    SDL_Surface* picture = decode(path, width, height);
    if (!picture)
        return nullptr;
    // SDL_ConvertPixels is given a pixel format but no palette, so the strip loop below could not
    // look up an indexed picture's colours.
    if (picture->format->palette) {
        // Indexed pictures convert as a whole; the decoded one goes before the texture comes.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, kFormat, 0);
        SDL_FreeSurface(picture);
        if (!argb)
            return nullptr;
        picture = argb;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, picture->w, picture->h);
    if (t && picture->format->format == kFormat) {
        if (SDL_UpdateTexture(t, nullptr, picture->pixels, picture->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    } else if (t) {
        // A strip of rows at a time, through a buffer of a strip.
        constexpr int kRows = 64;
        const int pitch = picture->w * 4;
        std::vector<Uint8> strip(static_cast<size_t>(pitch) * kRows);
        const auto* pixels = static_cast<const Uint8*>(picture->pixels);
        // A picture 150 rows high goes up as strips of 64, 64 and 22 rows. A failed strip nulls t,
        // which ends the loop and makes the whole load fail.
        for (int y = 0; y < picture->h && t; y += kRows) {
            const int rows = std::min(kRows, picture->h - y);
            const SDL_Rect part{0, y, picture->w, rows};
            if (SDL_ConvertPixels(picture->w, rows, picture->format->format,
                                  pixels + static_cast<ptrdiff_t>(y) * picture->pitch,
                                  picture->pitch, kFormat, strip.data(), pitch) != 0 ||
                SDL_UpdateTexture(t, &part, strip.data(), pitch) != 0) {
                SDL_DestroyTexture(t);
                t = nullptr;
            }
        }
    }
    SDL_FreeSurface(picture);
    // SDL creates textures with blending off, which would draw transparent pixels as opaque.
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Surface* TextureStore::loadPixels(const std::string& path, int width, int height) {
    SDL_Surface* picture = decode(path, width, height);
    // The caller owns the surface it gets, whether that is the decoded one or the converted copy.
    if (!picture || picture->format->format == kFormat)
        return picture;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, kFormat, 0);
    SDL_FreeSurface(picture);
    return argb;
}

// The renderer must outlive the store, since SDL frees a renderer's textures along with it.
TextureStore::~TextureStore() {
    for (auto& [id, e] : textures_)
        release(e);
}

// Leaves resident_ alone. Entry::bytes() counts the non-null pointers, so a caller has to subtract
// it before calling this; afterwards it is 0.
void TextureStore::release(Entry& e) {
    if (e.texture)
        SDL_DestroyTexture(e.texture);
    if (e.pixels)
        SDL_FreeSurface(e.pixels);
    e.texture = nullptr;
    e.pixels = nullptr;
}

// Counts entries that hold something, as the map also keeps failed pictures and ones that were
// refused room.
size_t TextureStore::residentCount() const {
    return static_cast<size_t>(
        std::count_if(textures_.begin(), textures_.end(),
                      [](const auto& kv) { return kv.second.texture || kv.second.pixels; }));
}

TextureStore::Entry* TextureStore::entryFor(const Texture& texture) {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) {
        Entry e;
        if (!texture.loaded) {
            e.failed = true; // a missing file: the game already said so
        } else {
            // Sizes may come from the pack's index without the file being opened, so the
            // header's limits are checked here, before the decoder allocates for whatever the
            // file claims.
            std::optional<Size> file = readImageSize(texture.path);
            if (!file) {
                SDL_SetError("damaged or cut short, or over 64 MiB or 8192 pixels a side");
            } else if (!texture.fileFits(*file)) {
                SDL_SetError("damaged: %d x %d pixels where the pack says %d x %d",
                             static_cast<int>(file->width), static_cast<int>(file->height),
                             static_cast<int>(texture.kept.size.width),
                             static_cast<int>(texture.kept.size.height));
            } else if (static_cast<double>(file->width) * file->height * 4 >
                       static_cast<double>(kMaxDecodedPictureBytes)) {
                // The product is taken in double so that it cannot wrap. At four bytes a pixel,
                // 4096 x 2048 comes to exactly 32 MiB and passes, while one more row does not.
                SDL_SetError("%d x %d pixels would take over the 32 MiB a picture may",
                             static_cast<int>(file->width), static_cast<int>(file->height));
            } else {
                e.width = static_cast<int>(file->width);
                e.height = static_cast<int>(file->height);
            }
            // The width is set only when the checks pass, so 0 here means one of them has just set
            // the SDL error that loaded prints.
            if (e.width == 0)
                loaded(e, false, texture);
        }
        it = textures_.emplace(texture.id, e).first;
    }
    it->second.lastFrame = frame_;
    return it->second.failed ? nullptr : &it->second;
}

// Called after the new pointer is stored. On success only the new form is added, as the other was
// counted when it loaded; on failure the new pointer is null, so bytes() covers just the other
// form.
void TextureStore::loaded(Entry& e, bool ok, const Texture& texture) {
    if (ok) {
        resident_ += e.formBytes();
        peak_ = std::max(peak_, resident_);
        return;
    }
    resident_ -= e.bytes(); // the other form, if held, goes too
    e.failed = true;
    release(e);
    std::cerr << "picture: cannot load " << texture.path << ": " << SDL_GetError() << '\n';
    if (onFailed)
        onFailed(texture.name);
}

SDL_Texture* TextureStore::get(const Texture& texture) {
    Entry* e = entryFor(texture);
    // A refusal by makeRoom does not mark the entry failed, so a later call tries again.
    if (e && !e->texture) {
        if (!makeRoom(e->formBytes(), texture))
            return nullptr;
        e->texture = loadTexture(texture.path, e->width, e->height);
        loaded(*e, e->texture != nullptr, texture);
    }
    return e && !e->failed ? e->texture : nullptr;
}

SDL_Surface* TextureStore::pixels(const Texture& texture) {
    Entry* e = entryFor(texture);
    if (e && !e->pixels) {
        if (!makeRoom(e->formBytes(), texture))
            return nullptr;
        e->pixels = loadPixels(texture.path, e->width, e->height);
        loaded(*e, e->pixels != nullptr, texture);
    }
    return e && !e->failed ? e->pixels : nullptr;
}

bool TextureStore::preload(const Texture& texture, bool asPixels) {
    auto it = textures_.find(texture.id);
    // Looks in the map directly, because entryFor would stamp a picture that is already held as
    // drawn in this frame.
    if (it != textures_.end()) {
        const Entry& held = it->second;
        if (held.failed || (asPixels ? held.pixels != nullptr : held.texture != nullptr))
            return false;
    }
    // Summed before entryFor stamps the requested picture; otherwise a form it holds from an
    // earlier frame would count as drawn now.
    size_t drawnNow = 0;
    for (const auto& [id, e] : textures_)
        if (e.lastFrame == frame_)
            drawnNow += e.bytes();
    Entry* e = entryFor(texture);
    // Stricter than get, which may go past the budget: with 30 MiB drawn out of 32, a 3 MiB
    // picture is not preloaded.
    if (!e || drawnNow + e->formBytes() > budget_)
        return false;
    return asPixels ? pixels(texture) != nullptr : get(texture) != nullptr;
}

bool TextureStore::makeRoom(size_t bytes, const Texture& texture) {
    // Least recently drawn first; the current frame's pictures stay whatever it costs.
    while (resident_ + bytes > budget_) {
        auto oldest = textures_.end();
        // Failed entries hold neither form, so they are never picked and their failure is not
        // reported twice.
        for (auto it = textures_.begin(); it != textures_.end(); ++it)
            if ((it->second.texture || it->second.pixels) && it->second.lastFrame < frame_ &&
                (oldest == textures_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == textures_.end())
            break;
        resident_ -= oldest->second.bytes();
        release(oldest->second);
        textures_.erase(oldest); // drawn again later, it loads again
    }
    // Reached over budget only when nothing older is left to drop. With the default 32 MiB budget,
    // the current frame's pictures may grow to 128 MiB.
    if (resident_ + bytes <= budget_ * kFrameLimitBudgets)
        return true;
    // Left out of this frame only: a later frame with room draws it.
    auto [it, first] = leftOutNames_.insert(texture.name);
    if (first)
        std::cerr << "picture: " << texture.path << " left out: this frame's pictures would take "
                  << (resident_ + bytes) / (1u << 20) << " MiB, over the "
                  << budget_ * kFrameLimitBudgets / (1u << 20) << " MiB a frame may\n";
    // Counts every refusal, including repeats of a picture whose message was already printed.
    ++leftOut_;
    return false;
}

} // namespace engine::sdl
