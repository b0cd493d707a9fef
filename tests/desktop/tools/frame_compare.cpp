// Compares two frames of the same size: prints how many pixels differ by more than the
// tolerance (in levels of any channel) and by how much at most; exits 1 when any does.
//
//   frame_compare A.png B.png TOLERANCE
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_Surface* load(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: frame_compare A.png B.png TOLERANCE\n");
        return 2;
    }
    const int tolerance = std::atoi(argv[3]);
    SDL_Surface* a = load(argv[1]);
    SDL_Surface* b = load(argv[2]);
    if (!a || !b || a->w != b->w || a->h != b->h) {
        std::printf("%s and %s cannot be compared (missing, unreadable or another size)\n", argv[1],
                    argv[2]);
        return 1;
    }
    long off = 0;
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(ra[x + c]) - int(rb[x + c])));
            largest = std::max(largest, worst);
            off += worst > tolerance;
        }
    }
    std::printf("%s: %ld pixels differ by more than %d levels (at most %d)\n", argv[1], off,
                tolerance, largest);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return off == 0 ? 0 : 1;
}
