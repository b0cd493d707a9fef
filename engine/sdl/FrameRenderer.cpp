#include "engine/sdl/FrameRenderer.h"

#include "engine/core/BlackOver.h"
#include "engine/core/Label.h"
#include "engine/core/QuadParts.h"
#include "engine/core/Texture.h"
#include "engine/sdl/PageCurl.h"
#include "engine/sdl/TurnedPicture.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

SDL_Color toSdl(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

// SDL's software triangles overflow (and crash) on big textured triangles; turned or skewed
// quads larger than this many pixels a side are drawn as a grid of smaller ones.
constexpr float kMaxSoftwareTile = 256;

// Opaque pictures replace what is under them: no blending, which costs the software renderer
// most of its time on big pictures.
SDL_BlendMode blendOf(const DrawCommand& c) {
    if (c.additive)
        return SDL_BLENDMODE_ADD;
    return c.opaque && c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// A quad whose sides run along the pixel rows and columns.
bool upright(const SDL_FPoint corners[4]) {
    return corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
           corners[0].x == corners[2].x && corners[1].x == corners[3].x;
}

float distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

SDL_Rect viewportPixels(const View& view) {
    Rect v = view.viewport();
    int x0 = static_cast<int>(std::lround(v.minX())), y0 = static_cast<int>(std::lround(v.minY()));
    int x1 = static_cast<int>(std::lround(v.maxX())), y1 = static_cast<int>(std::lround(v.maxY()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

bool FrameRenderer::coversPlayArea(const DrawList& list, const View& view) {
    if (list.commands().empty())
        return false;
    // Edges between pixels leave no pixel half covered.
    const Rect v = view.viewport();
    for (float edge : {v.minX(), v.minY(), v.maxX(), v.maxY()})
        if (edge != std::round(edge))
            return false;
    const DrawCommand& c = list.commands().front();
    const Size d = view.getDesignResolutionSize();
    // ...and the picture there to draw (one that will not decode draws nothing).
    return c.kind == DrawCommand::Kind::Quad && c.texture && c.opaque && c.color.a == 255 &&
           !c.additive && quads::isUpright(c) &&
           quads::contains(quads::boundsOf(c), {0, 0, d.width, d.height}) &&
           textures_.get(*c.texture);
}

void FrameRenderer::clearAround(const SDL_Rect& area) {
    int w = 0, h = 0;
    if (!ok(SDL_GetRendererOutputSize(renderer_, &w, &h), "SDL_GetRendererOutputSize"))
        return;
    const SDL_Rect bars[] = {{0, 0, w, area.y},
                             {0, area.y + area.h, w, h - area.y - area.h},
                             {0, area.y, area.x, area.h},
                             {area.x + area.w, area.y, w - area.x - area.w, area.h}};
    ok(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            ok(SDL_RenderFillRect(renderer_, &bar), "SDL_RenderFillRect");
}

PixelMapping PixelMapping::of(const View& view) {
    Rect v = view.viewport();
    Size d = view.getDesignResolutionSize();
    return {v.minX(), v.minY(), view.scale(), d.width, d.height};
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, FontCache& fonts)
    : renderer_(renderer), textures_(renderer), texts_(renderer, fonts) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    tintForShades_ = !software_;
}

FrameRenderer::~FrameRenderer() {
    if (turned_)
        SDL_DestroyTexture(turned_);
    if (band_)
        SDL_DestroyTexture(band_);
}

bool FrameRenderer::ok(int result, const char* call) {
    if (result >= 0)
        return true;
    ++renderErrors_;
    if (refusedCalls_.insert(call).second && onRenderError)
        onRenderError(call, SDL_GetError());
    return false;
}

void FrameRenderer::render(const Frame& frame, const View& view) {
    calls_ = 0;
    ok(SDL_SetRenderTarget(renderer_, nullptr), "SDL_SetRenderTarget");
    ok(SDL_RenderSetClipRect(renderer_, nullptr), "SDL_RenderSetClipRect");
    ok(SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255), "SDL_SetRenderDrawColor");
    SDL_Rect clip = viewportPixels(view);
    // A GPU clears for free; the software renderer fills every pixel, so where the scene
    // starts with an opaque picture over all of the play area only the bars are cleared.
    if (software_ && !plain_ && frame.transition != TransitionKind::PageTurn &&
        coversPlayArea(frame.transition == TransitionKind::Fade && frame.progress < 0.5f
                           ? frame.outgoing
                           : frame.scene,
                       view))
        clearAround(clip);
    else
        ok(SDL_RenderClear(renderer_), "SDL_RenderClear");
    ok(SDL_RenderSetClipRect(renderer_, &clip), "SDL_RenderSetClipRect");
    PixelMapping m = PixelMapping::of(view);

    switch (frame.transition) {
    case TransitionKind::None:
        drawList(frame.scene, m);
        break;
    case TransitionKind::Fade: {
        // To black over the first half with the old scene, back from black with the new one.
        const float p = frame.progress;
        const auto black = static_cast<Uint8>(std::lround(255 * (p < 0.5f ? p : 1 - p) * 2));
        drawList(p < 0.5f ? frame.outgoing : frame.scene, m, black);
        if (p < 0.5f)
            preload(frame.scene, m);
        break;
    }
    case TransitionKind::PageTurn:
        drawPageTurn(frame, view);
        break;
    }
    ok(SDL_RenderSetClipRect(renderer_, nullptr), "SDL_RenderSetClipRect");
}

void FrameRenderer::drawList(const DrawList& list, const PixelMapping& m, Uint8 blackOver) {
    const std::vector<DrawCommand>& commands = list.commands();
    const size_t n = commands.size();
    // With shades folded into colours, what each command keeps of its colour under the shades
    // after it; added light saturates, and darkening it afterwards differs from before, so
    // from the first added command on, shades are blended.
    keeps_.assign(n, 1.0f);
    size_t firstAdded = n;
    for (size_t i = 0; i < n && firstAdded == n; ++i)
        if (commands[i].additive)
            firstAdded = i;
    if (tintForShades_) {
        float keep = 1;
        for (size_t i = n; i-- > 0;) {
            const DrawCommand& c = commands[i];
            if (c.kind == DrawCommand::Kind::Shade && i < firstAdded)
                keep *= (255.0f - c.color.a) / 255.0f;
            keeps_[i] = keep;
        }
    }
    // The black over all of it: folded too, except where added light needs it blended; what
    // reaches into that region is cut at its edge and keeps its colour inside.
    const Rect playArea{0, 0, m.designWidth, m.designHeight};
    Rect blended = playArea;
    const float blackKeep = (255.0f - blackOver) / 255.0f;
    if (blackOver > 0 && tintForShades_)
        blended = blendedBlackRegion(commands, playArea);
    const bool split = blackOver > 0 && blended != playArea;
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand& c = commands[i];
        if (!split) {
            drawCommand(c, m, keeps_[i], i < firstAdded);
            continue;
        }
        const Rect box = quads::boundsOf(c);
        if (blended.isEmpty() || !quads::overlaps(box, blended)) {
            drawCommand(c, m, keeps_[i] * blackKeep, i < firstAdded);
        } else if (quads::contains(blended, box)) {
            drawCommand(c, m, keeps_[i], i < firstAdded);
        } else {
            drawCommand(quads::partOf(c, quads::intersection(box, blended)), m, keeps_[i],
                        i < firstAdded);
            for (const Rect& part : quads::around(box, blended, 0))
                if (!part.isEmpty())
                    drawCommand(quads::partOf(c, part), m, keeps_[i] * blackKeep, i < firstAdded);
        }
    }
    if (blackOver > 0 && !blended.isEmpty())
        fill(m, blended, {0, 0, 0, blackOver});
    flush();
}

void FrameRenderer::preload(const DrawList& list, const PixelMapping& m) {
    int loaded = 0;
    for (const DrawCommand& c : list.commands()) {
        if (loaded >= kPreloadsPerFrame)
            return;
        if (c.kind != DrawCommand::Kind::Quad || !c.texture)
            continue;
        const SDL_FPoint p[4] = {m.map(c.corners[0]), m.map(c.corners[1]), m.map(c.corners[2]),
                                 m.map(c.corners[3])};
        // In the form it will be drawn in (see drawCommand).
        loaded += textures_.preload(*c.texture, software_ && !upright(p));
    }
}

void FrameRenderer::drawCommand(const DrawCommand& c, const PixelMapping& m, float keep,
                                bool foldShade) {
    SDL_FPoint p[4] = {m.map(c.corners[0]), m.map(c.corners[1]), m.map(c.corners[2]),
                       m.map(c.corners[3])};
    SDL_Color colour = toSdl(c.color);
    if (keep < 1) {
        auto scaled = [keep](Uint8 v) { return static_cast<Uint8>(std::lround(v * keep)); };
        colour = {scaled(colour.r), scaled(colour.g), scaled(colour.b), colour.a};
    }
    switch (c.kind) {
    case DrawCommand::Kind::Quad:
        if (!c.texture)
            break;
        if (software_ && !upright(p))
            copyTurned(*c.texture, blendOf(c), p, c.u0, c.v0, c.u1, c.v1, colour);
        else if (SDL_Texture* t = textures_.get(*c.texture))
            addQuad(t, blendOf(c), p, c.u0, c.v0, c.u1, c.v1, colour);
        break;
    case DrawCommand::Kind::Fill:
        addQuad(nullptr, blendOf(c), p, 0, 0, 1, 1, colour);
        break;
    case DrawCommand::Kind::Shade:
        if (!tintForShades_ || !foldShade)
            addQuad(nullptr, SDL_BLENDMODE_BLEND, p, 0, 0, 1, 1, colour);
        break;
    case DrawCommand::Kind::Text:
        if (c.label) {
            int pixels = static_cast<int>(std::lround(c.label->getFontSize() * m.scale));
            if (const TextCache::Entry* e =
                    texts_.get(c.label->getFontPath(), pixels, c.label->getString()))
                addQuad(e->texture, SDL_BLENDMODE_BLEND, p, 0, 0, 1, 1, colour);
        }
        break;
    }
}

void FrameRenderer::addQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint corners[4],
                            float u0, float v0, float u1, float v1, SDL_Color color) {
    if (!vertices_.empty() && (texture != batchTexture_ || blend != batchBlend_))
        flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    if (software_ && texture) {
        // Upright rectangles become plain copies inside SDL; anything turned is triangles.
        const bool straight = upright(corners);
        // A part of a picture (a piece cut round what covers it, a texture rectangle) is
        // copied here from whole texels: SDL's own conversion of such a quad can start a texel
        // early or late at a cut, and the pieces of one picture would not meet.
        auto edge = [](float t) { return t == 0 || t == 1; };
        if (straight && !(edge(u0) && edge(u1) && edge(v0) && edge(v1))) {
            flush();
            copyPart(texture, blend, corners, u0, v0, u1, v1, color);
            return;
        }
        int columns =
            static_cast<int>(std::ceil(distance(corners[0], corners[1]) / kMaxSoftwareTile));
        int rows = static_cast<int>(std::ceil(distance(corners[0], corners[2]) / kMaxSoftwareTile));
        if (!straight && (columns > 1 || rows > 1)) {
            addTiles(corners, u0, v0, u1, v1, color, std::max(1, columns), std::max(1, rows));
            return;
        }
    }
    int base = static_cast<int>(vertices_.size());
    // Corners: lower-left, lower-right, upper-left, upper-right; v runs down from the top.
    vertices_.push_back({corners[0], color, {u0, v1}});
    vertices_.push_back({corners[1], color, {u1, v1}});
    vertices_.push_back({corners[2], color, {u0, v0}});
    vertices_.push_back({corners[3], color, {u1, v0}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

void FrameRenderer::copyPart(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint corners[4],
                             float u0, float v0, float u1, float v1, SDL_Color color) {
    int w = 0, h = 0;
    if (!ok(SDL_QueryTexture(texture, nullptr, nullptr, &w, &h), "SDL_QueryTexture"))
        return;
    auto texel = [](float t, int size) {
        return static_cast<int>(std::lround(t * static_cast<float>(size)));
    };
    // Corners 0 and 1 are the lower edge (v1), 2 and 3 the upper one (v0); render y runs down.
    const bool leftFirst = corners[0].x < corners[1].x, topFirst = corners[2].y < corners[0].y;
    const float uLeft = leftFirst ? u0 : u1, uRight = leftFirst ? u1 : u0;
    const float vTop = topFirst ? v0 : v1, vBottom = topFirst ? v1 : v0;
    const int x0 = texel(std::min(uLeft, uRight), w), x1 = texel(std::max(uLeft, uRight), w);
    const int y0 = texel(std::min(vTop, vBottom), h), y1 = texel(std::max(vTop, vBottom), h);
    if (x1 <= x0 || y1 <= y0)
        return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    // Each edge to its nearest pixel edge: SDL turns a place and a size into whole pixels each
    // on its own, so two pieces meeting at 161.6 would leave row 161 to neither of them.
    auto pixel = [](float edge) { return static_cast<float>(std::lround(edge)); };
    const float left = pixel(std::min(corners[0].x, corners[1].x));
    const float right = pixel(std::max(corners[0].x, corners[1].x));
    const float top = pixel(std::min(corners[0].y, corners[2].y));
    const float bottom = pixel(std::max(corners[0].y, corners[2].y));
    if (right <= left || bottom <= top)
        return;
    const SDL_FRect dst{left, top, right - left, bottom - top};
    const int flip =
        (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
    ok(SDL_SetTextureBlendMode(texture, blend), "SDL_SetTextureBlendMode");
    ok(SDL_SetTextureColorMod(texture, color.r, color.g, color.b), "SDL_SetTextureColorMod");
    ok(SDL_SetTextureAlphaMod(texture, color.a), "SDL_SetTextureAlphaMod");
    ok(SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr,
                         static_cast<SDL_RendererFlip>(flip)),
       "SDL_RenderCopyExF");
    // Geometry carries its colour in its corners: leave the picture unmodulated for it.
    ok(SDL_SetTextureColorMod(texture, 255, 255, 255), "SDL_SetTextureColorMod");
    ok(SDL_SetTextureAlphaMod(texture, 255), "SDL_SetTextureAlphaMod");
    ++calls_;
}

void FrameRenderer::copyTurned(const Texture& texture, SDL_BlendMode blend,
                               const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
                               SDL_Color color) {
    SDL_Surface* picture = textures_.pixels(texture);
    if (!picture)
        return;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_RectEmpty(&clip) &&
        !ok(SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h), "SDL_GetRendererOutputSize"))
        return;
    const TurnedQuad quad{{corners[0], corners[1], corners[2], corners[3]}, u0, v0, u1, v1};
    const SDL_Rect box = turnedBox(quad, clip);
    if (SDL_RectEmpty(&box))
        return;
    flush();
    // A strip of rows at a time, through a picture of a strip: a turning background as big as
    // the screen then costs a few rows of memory, not a screen.
    constexpr int kStripRows = 64;
    if (!turned_ || turnedW_ < box.w) {
        if (turned_)
            SDL_DestroyTexture(turned_);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        turnedW_ = std::max(w, box.w);
        turned_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, turnedW_, kStripRows);
        if (!ok(turned_ ? 0 : -1, "SDL_CreateTexture"))
            return;
    }
    ok(SDL_SetTextureColorMod(turned_, color.r, color.g, color.b), "SDL_SetTextureColorMod");
    ok(SDL_SetTextureAlphaMod(turned_, color.a), "SDL_SetTextureAlphaMod");
    for (int y = box.y; y < box.y + box.h; y += kStripRows) {
        const SDL_Rect strip{box.x, y, box.w, std::min(kStripRows, box.y + box.h - y)};
        // SDL draws what it queued from this picture before handing it out again.
        const SDL_Rect area{0, 0, strip.w, strip.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (!ok(SDL_LockTexture(turned_, &area, &pixels, &pitch), "SDL_LockTexture"))
            return;
        const bool whole = drawTurned(*picture, quad, strip, static_cast<Uint32*>(pixels), pitch);
        SDL_UnlockTexture(turned_);
        // Round the quad the picture is clear, so even an opaque one is blended in unless it
        // covers all of the strip (as a turning background does).
        ok(SDL_SetTextureBlendMode(
               turned_, blend == SDL_BLENDMODE_NONE && !whole ? SDL_BLENDMODE_BLEND : blend),
           "SDL_SetTextureBlendMode");
        ok(SDL_RenderCopy(renderer_, turned_, &area, &strip), "SDL_RenderCopy");
        ++calls_;
    }
}

void FrameRenderer::addTiles(const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
                             SDL_Color color, int columns, int rows) {
    // The quad is a parallelogram: a point is corner 0 plus fractions of its two sides.
    SDL_FPoint o = corners[0];
    SDL_FPoint across{corners[1].x - o.x, corners[1].y - o.y};
    SDL_FPoint up{corners[2].x - o.x, corners[2].y - o.y};
    int base = static_cast<int>(vertices_.size());
    for (int j = 0; j <= rows; ++j) {
        float t = static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= columns; ++i) {
            float s = static_cast<float>(i) / static_cast<float>(columns);
            vertices_.push_back({{o.x + across.x * s + up.x * t, o.y + across.y * s + up.y * t},
                                 color,
                                 {u0 + (u1 - u0) * s, v1 + (v0 - v1) * t}});
        }
    }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            int a = base + j * (columns + 1) + i, b = a + 1, c = a + columns + 1, d = c + 1;
            indices_.insert(indices_.end(), {a, b, c, c, b, d});
        }
}

void FrameRenderer::flush() {
    if (vertices_.empty())
        return;
    if (batchTexture_)
        ok(SDL_SetTextureBlendMode(batchTexture_, batchBlend_), "SDL_SetTextureBlendMode");
    else
        ok(SDL_SetRenderDrawBlendMode(renderer_, batchBlend_), "SDL_SetRenderDrawBlendMode");
    ok(SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                          static_cast<int>(vertices_.size()), indices_.data(),
                          static_cast<int>(indices_.size())),
       "SDL_RenderGeometry");
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

void FrameRenderer::fill(const PixelMapping& m, Rect r, SDL_Color color) {
    SDL_FPoint p[4] = {m.map({r.minX(), r.minY()}), m.map({r.maxX(), r.minY()}),
                       m.map({r.minX(), r.maxY()}), m.map({r.maxX(), r.maxY()})};
    addQuad(nullptr, SDL_BLENDMODE_BLEND, p, 0, 0, 1, 1, color);
}

void FrameRenderer::text(const PixelMapping& m, const std::string& fontPath, float size,
                         const std::string& line, Vec2 centre, SDL_Color color) {
    const TextCache::Entry* e =
        texts_.get(fontPath, static_cast<int>(std::lround(size * m.scale)), line);
    if (!e)
        return;
    float w = static_cast<float>(e->width) / m.scale, h = static_cast<float>(e->height) / m.scale;
    Vec2 lo{centre.x - w / 2, centre.y - h / 2};
    SDL_FPoint p[4] = {m.map(lo), m.map({lo.x + w, lo.y}), m.map({lo.x, lo.y + h}),
                       m.map({lo.x + w, lo.y + h})};
    addQuad(e->texture, SDL_BLENDMODE_BLEND, p, 0, 0, 1, 1, color);
}

void FrameRenderer::drawListIn(const DrawList& list, const PixelMapping& m, const SDL_Rect& clip,
                               Columns columns) {
    if (columns.empty())
        return;
    SDL_Rect r{clip.x + columns.from, clip.y, columns.count(), clip.h};
    ok(SDL_RenderSetClipRect(renderer_, &r), "SDL_RenderSetClipRect");
    drawList(list, m);
}

void FrameRenderer::drawPageTurn(const Frame& frame, const View& view) {
    SDL_Rect vp = viewportPixels(view);
    PixelMapping m = PixelMapping::of(view);
    // The part of the curled page the roll shows is drawn into a picture of its own, as wide as
    // that part can get and as tall as the page.
    const int bandWidth = PageTurnLayout::maxBandColumns(static_cast<float>(vp.w));
    if (bandW_ != bandWidth || bandH_ != vp.h) {
        if (band_)
            SDL_DestroyTexture(band_);
        band_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  bandWidth, vp.h);
        bandW_ = bandWidth;
        bandH_ = vp.h;
    }
    if (!band_) {
        // No render targets: show the scene that is coming without the curl.
        drawList(frame.scene, m);
        return;
    }
    const PageTurnLayout layout =
        pageTurnLayout(frame.progress, frame.backwards, static_cast<float>(vp.w));
    const DrawList& curled = layout.incomingCurls ? frame.scene : frame.outgoing;
    const DrawList& flat = layout.incomingCurls ? frame.outgoing : frame.scene;

    // Each page straight onto the screen, only where it shows.
    drawListIn(flat, m, vp, layout.flatColumns);
    drawListIn(curled, m, vp, layout.printedColumns);

    // The band, at the pixels it has on the page.
    const Columns band = layout.bandColumns;
    if (!band.empty()) {
        ok(SDL_SetRenderTarget(renderer_, band_), "SDL_SetRenderTarget");
        // Cleared as the page was (SDL_RenderClear would clear the whole picture).
        SDL_Rect used{0, 0, band.count(), bandH_};
        ok(SDL_RenderSetClipRect(renderer_, &used), "SDL_RenderSetClipRect");
        ok(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
        ok(SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255), "SDL_SetRenderDrawColor");
        ok(SDL_RenderFillRect(renderer_, &used), "SDL_RenderFillRect");
        PixelMapping onBand = m;
        onBand.left -= static_cast<float>(vp.x + band.from);
        onBand.top -= static_cast<float>(vp.y);
        drawList(curled, onBand);
        ok(SDL_SetRenderTarget(renderer_, nullptr), "SDL_SetRenderTarget");
    }
    ok(SDL_RenderSetClipRect(renderer_, &vp), "SDL_RenderSetClipRect");
    if (!layout.backColumns.empty()) {
        SDL_Rect paper{vp.x + layout.backColumns.from, vp.y, layout.backColumns.count(), vp.h};
        ok(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
        ok(SDL_SetRenderDrawColor(renderer_, kPaper.r, kPaper.g, kPaper.b, kPaper.a),
           "SDL_SetRenderDrawColor");
        ok(SDL_RenderFillRect(renderer_, &paper), "SDL_RenderFillRect");
    }

    // The roll over them. All of it is opaque (the band was cleared to black, the paper is
    // solid), so it is copied without blending.
    Mesh front, back;
    buildPageCurl(layout, static_cast<float>(vp.x), static_cast<float>(vp.y),
                  static_cast<float>(vp.h), static_cast<float>(band.from),
                  static_cast<float>(bandW_), front, back);
    ok(SDL_SetTextureBlendMode(band_, SDL_BLENDMODE_NONE), "SDL_SetTextureBlendMode");
    ok(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
    for (auto [texture, mesh] :
         {std::pair{band_, &front}, std::pair{static_cast<SDL_Texture*>(nullptr), &back}}) {
        if (mesh->vertices.empty())
            continue;
        ok(SDL_RenderGeometry(renderer_, texture, mesh->vertices.data(),
                              static_cast<int>(mesh->vertices.size()), mesh->indices.data(),
                              static_cast<int>(mesh->indices.size())),
           "SDL_RenderGeometry");
        ++calls_;
    }
}

void FrameRenderer::drawAdCard(const std::string& placement, double secondsLeft, const View& view,
                               const std::string& fontPath) {
    SDL_Rect clip = viewportPixels(view);
    ok(SDL_RenderSetClipRect(renderer_, &clip), "SDL_RenderSetClipRect");
    PixelMapping m = PixelMapping::of(view);
    Size d = view.getDesignResolutionSize();
    fill(m, {0, 0, d.width, d.height}, {0, 0, 0, 150});
    Rect card{d.width / 2 - 330, d.height / 2 - 200, 660, 400};
    fill(m, {card.minX() - 6, card.minY() - 6, card.size.width + 12, card.size.height + 12},
         {255, 196, 0, 255});
    fill(m, card, {255, 255, 255, 255});
    // The small "Ad" badge real interstitials carry in a corner.
    fill(m, {card.minX() + 16, card.maxY() - 56, 72, 40}, {255, 196, 0, 255});
    flush();
    if (!fontPath.empty()) {
        SDL_Color ink{40, 40, 60, 255};
        text(m, fontPath, 26, "Ad", {card.minX() + 52, card.maxY() - 36}, ink);
        text(m, fontPath, 44, "Advertisement", {card.midX(), card.midY() + 60}, ink);
        text(m, fontPath, 26, "stand-in interstitial \"" + placement + "\"",
             {card.midX(), card.midY()}, {90, 90, 110, 255});
        char close[64];
        std::snprintf(close, sizeof close, "click to close (%.0f s)", std::ceil(secondsLeft));
        text(m, fontPath, 24, close, {card.midX(), card.minY() + 50}, {90, 90, 110, 255});
        flush();
    }
    ok(SDL_RenderSetClipRect(renderer_, nullptr), "SDL_RenderSetClipRect");
}

} // namespace engine::sdl
