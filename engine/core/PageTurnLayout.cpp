#include "engine/core/PageTurnLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRadius = 0.08f; // of the page's width

Span within(float from, float to, float width) {
    return {std::clamp(from, 0.0f, width), std::clamp(to, 0.0f, width)};
}

} // namespace

int PageTurnLayout::maxBandColumns(float width) {
    return static_cast<int>(std::ceil(kPi * kRadius * std::max(width, 0.0f) / 2)) + 3;
}

PageTurnLayout pageTurnLayout(float progress, bool backwards, float width) {
    PageTurnLayout l;
    l.width = std::max(width, 0.0f);
    progress = std::clamp(progress, 0.0f, 1.0f);
    l.incomingCurls = backwards;
    l.amount = backwards ? 1 - progress : progress;
    const float w = l.width, r = w * kRadius, quarter = kPi * r / 2;
    l.radius = r;
    // The fold starts at the right edge and travels far enough left that the rolled page is gone.
    l.fold = w - l.amount * (w + 2 * r);
    const float fold = l.fold;
    if (w <= 0)
        return l;
    // Where a point of the curled page lies on screen while it goes round the roll.
    auto onRoll = [fold, r](float pageX) { return fold + r * std::sin((pageX - fold) / r); };

    // How far right the curled page covers the other, whatever part of it does.
    float covered = fold;
    Span band{std::max(fold, 0.0f), std::min(fold + quarter, w)};
    if (!band.empty()) {
        l.band = band;
        l.rollFront = within(onRoll(band.from), onRoll(band.to), w);
        covered = std::max(covered, onRoll(band.to));
    }
    Span second{std::max(fold + quarter, 0.0f), std::min(fold + 2 * quarter, w)};
    if (!second.empty()) {
        l.rollBack = within(onRoll(second.to), onRoll(second.from), w);
        covered = std::max(covered, onRoll(second.from));
    }
    float printedTo = fold;
    if (fold + 2 * quarter < w) {
        // Past the roll the page lies turned over, mirrored about the fold.
        const float backFrom = 2 * fold + 2 * quarter - w;
        l.back = within(backFrom, fold, w);
        printedTo = std::min(printedTo, backFrom);
    }
    l.printed = within(0, printedTo, w);
    l.flat = within(covered, w, w);

    const int columns = static_cast<int>(std::lround(w));
    auto column = [columns](float x) { return std::clamp(static_cast<int>(x), 0, columns); };
    // Where the back lies on the printed side, each column goes to the one over its middle
    // (both are drawn in whole columns); elsewhere a part ends at a column it covers even in part,
    // and the roll drawn over it covers the rest.
    int printedEnd = l.printed.empty() ? 0
                     : l.back.empty()  ? column(std::ceil(l.printed.to))
                                       : column(std::ceil(l.printed.to - 0.5f));
    int flatStart = l.flat.empty() ? columns : column(std::floor(l.flat.from));
    if (printedEnd > flatStart) {
        // A roll narrower than a pixel: the column goes to the page that covers its middle.
        if (static_cast<float>(flatStart) + 0.5f < l.printed.to)
            flatStart = printedEnd;
        else
            printedEnd = flatStart;
    }
    l.printedColumns = {0, printedEnd};
    l.flatColumns = {flatStart, columns};
    if (!l.back.empty())
        l.backColumns = {printedEnd, std::min(column(std::ceil(l.back.to)), flatStart)};
    // With a column either side, which a smoothing renderer blends into the band's edges.
    if (!l.band.empty())
        l.bandColumns = {column(std::floor(l.band.from) - 1), column(std::ceil(l.band.to) + 1)};
    return l;
}

} // namespace engine
