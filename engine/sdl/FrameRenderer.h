#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/PageTurnLayout.h"
#include "engine/core/View.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureStore.h"

#include <SDL.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine::sdl {

// Design points to render pixels: the design area's upper-left corner in pixels and the
// pixels per point (render y goes down, design y goes up).
struct PixelMapping {
    float left = 0, top = 0, scale = 1, designWidth = 1096, designHeight = 640;

    static PixelMapping of(const View& view);
    SDL_FPoint map(Vec2 p) const {
        return {left + p.x * scale, top + (designHeight - p.y) * scale};
    }
};

// Draws the director's frame: quads batched by texture (one SDL_RenderGeometry call for each
// run of quads sharing a picture and blending; opaque pictures are not blended), texts through the
// text cache, and the fade and page-turn transitions. The design area is clipped; the bars stay
// black.
class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, FontCache& fonts);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void render(const Frame& frame, const View& view);
    // A stand-in interstitial: a labelled card over everything, with the seconds it has left.
    void drawAdCard(const std::string& placement, double secondsLeft, const View& view,
                    const std::string& fontPath);
    void endFrame() {
        texts_.endFrame();
        textures_.endFrame();
    }

    TextureStore& textures() { return textures_; }
    TextCache& texts() { return texts_; }
    // SDL_RenderGeometry calls in the last render, for the benchmark.
    int geometryCalls() const { return calls_; }
    // A render call SDL refused (a batch it would not draw, a copy, a clip): the owner hears
    // the first refusal of each call, with SDL's reason; every refusal counts.
    std::function<void(const std::string& call, const std::string& message)> onRenderError;
    int renderErrors() const { return renderErrors_; }
    // Whether a shade (and a fade's black) darkens the colours of what is under it rather than
    // being blended over it: the same pixels, and free on a GPU, but SDL's software renderer
    // copies tinted pictures far slower than it blends one black cover, so there it blends.
    void setTintForShades(bool on) { tintForShades_ = on && !plain_; }
    // Plain: shades and a fade's black blended over everything, the whole frame cleared; what
    // the software renderer cannot draw in one piece is still split.
    void setPlain(bool plain) {
        plain_ = plain;
        tintForShades_ = !plain && !software_;
    }

private:
    // Whether SDL took the call (`result` 0); a refusal is counted and, the first time for
    // `call`, reported.
    bool ok(int result, const char* call);
    // `blackOver`: the opacity of black over all of it (a fade).
    void drawList(const DrawList& list, const PixelMapping& m, Uint8 blackOver = 0);
    // `keep`: the share of its colour it keeps under black folded in; `foldShade`: whether a
    // shade it is darkens the colours before it (else it is blended).
    void drawCommand(const DrawCommand& c, const PixelMapping& m, float keep, bool foldShade);
    // The first half of a fade shows the old scene while the new one waits behind it: the new
    // one's pictures are loaded then, a few a frame, so that its first frame decodes none.
    static constexpr int kPreloadsPerFrame = 2;
    void preload(const DrawList& list, const PixelMapping& m);
    void addQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint corners[4], float u0,
                 float v0, float u1, float v1, SDL_Color color);
    // On the software renderer: an upright part of a picture, copied from whole texels.
    void copyPart(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint corners[4], float u0,
                  float v0, float u1, float v1, SDL_Color color);
    // On the software renderer: a turned part of a picture, drawn row by row into a picture
    // of its own and copied from there (see TurnedPicture.h).
    void copyTurned(const Texture& texture, SDL_BlendMode blend, const SDL_FPoint corners[4],
                    float u0, float v0, float u1, float v1, SDL_Color color);
    void addTiles(const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
                  SDL_Color color, int columns, int rows);
    void flush();
    // Whether the list starts with an opaque picture over all of the play area, one that
    // draws.
    bool coversPlayArea(const DrawList& list, const View& view);
    // Clears the render target but for `area`.
    void clearAround(const SDL_Rect& area);
    void fill(const PixelMapping& m, Rect r, SDL_Color color);
    void text(const PixelMapping& m, const std::string& fontPath, float size,
              const std::string& line, Vec2 centre, SDL_Color color);
    // The list drawn only in these columns of the clip rectangle.
    void drawListIn(const DrawList& list, const PixelMapping& m, const SDL_Rect& clip,
                    Columns columns);
    void drawPageTurn(const Frame& frame, const View& view);

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool tintForShades_ = true;
    bool plain_ = false;
    std::vector<float> keeps_; // per command: its colour left under the shades after it
    TextureStore textures_;
    TextCache texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    int calls_ = 0;
    int renderErrors_ = 0;
    std::set<std::string> refusedCalls_;
    SDL_Texture* turned_ = nullptr; // where a turned picture is drawn before it is copied
    int turnedW_ = 0;
    SDL_Texture* band_ = nullptr; // a page turn's roll is textured from it
    int bandW_ = 0, bandH_ = 0;
};

} // namespace engine::sdl
