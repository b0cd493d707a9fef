// Compares two frames of the same size: prints how many pixels differ by more than the
// tolerance (in levels of any channel) and by how much at most; exits 1 when any does.
//
//   frame_compare A.png B.png TOLERANCE [RADIUS]
//
// With a RADIUS, a pixel of A passes when every channel lies within TOLERANCE of the range B's
// pixels take within RADIUS of it: a picture sampled smoothly in one frame and from the
// nearest texel in the other differs along its edges, but only between the colours either
// side of them. Then the frames differ when any 16-pixel tile fails in most of its pixels (an
// area drawn wrong, such as black where a picture belongs) or more than one pixel in 200
// fails; the output names the first wrong tiles.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

SDL_Surface* load(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

const Uint8* at(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

constexpr int kTile = 16;

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: frame_compare A.png B.png TOLERANCE [RADIUS]\n");
        return 2;
    }
    const int tolerance = std::atoi(argv[3]);
    const int radius = argc == 5 ? std::atoi(argv[4]) : 0;
    SDL_Surface* a = load(argv[1]);
    SDL_Surface* b = load(argv[2]);
    if (!a || !b || a->w != b->w || a->h != b->h) {
        std::printf("%s and %s cannot be compared (missing, unreadable or another size)\n", argv[1],
                    argv[2]);
        return 1;
    }
    const int tilesX = (a->w + kTile - 1) / kTile, tilesY = (a->h + kTile - 1) / kTile;
    std::vector<int> failedInTile(static_cast<size_t>(tilesX * tilesY), 0);
    long off = 0;
    int largest = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint8* pa = at(a, x, y);
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                int lo = 255, hi = 0;
                for (int dy = -radius; dy <= radius; ++dy)
                    for (int dx = -radius; dx <= radius; ++dx) {
                        const int nx = std::clamp(x + dx, 0, a->w - 1);
                        const int ny = std::clamp(y + dy, 0, a->h - 1);
                        const int v = at(b, nx, ny)[c];
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                worst = std::max({worst, lo - pa[c], pa[c] - hi});
            }
            largest = std::max(largest, worst);
            if (worst > tolerance) {
                ++off;
                ++failedInTile[static_cast<size_t>(y / kTile * tilesX + x / kTile)];
            }
        }
    int wrongTiles = 0;
    std::string first;
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx)
            if (failedInTile[static_cast<size_t>(ty * tilesX + tx)] > kTile * kTile / 2) {
                if (wrongTiles++ < 6)
                    first +=
                        " (" + std::to_string(tx * kTile) + "," + std::to_string(ty * kTile) + ")";
            }
    std::printf("%s: %ld pixels differ by more than %d levels (at most %d)", argv[1], off,
                tolerance, largest);
    if (radius > 0)
        std::printf(" beyond their neighbours within %d; %d wrong %dx%d tiles%s", radius,
                    wrongTiles, kTile, kTile, wrongTiles ? (", from" + first).c_str() : "");
    std::printf("\n");
    const long allowed = radius > 0 ? static_cast<long>(a->w) * a->h / 200 : 0;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return off <= allowed && wrongTiles == 0 ? 0 : 1;
}
