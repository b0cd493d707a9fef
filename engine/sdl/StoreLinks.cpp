/*
 * Rewrites a store link to its web page by swapping the prefix and keeping everything after it.
 */
#include "engine/sdl/StoreLinks.h"

#include <string_view>

namespace engine::sdl {

namespace {
constexpr std::string_view kStoreDetails = "market://details?id=";
constexpr std::string_view kWebDetails = "https://play.google.com/store/apps/details?id=";
} // namespace

std::string webLinkFor(const std::string& url) {
    // A bare prefix with no id is returned unchanged.
    if (url.size() > kStoreDetails.size() && url.starts_with(kStoreDetails))
        return std::string(kWebDetails) + url.substr(kStoreDetails.size());
    return url;
}

} // namespace engine::sdl
