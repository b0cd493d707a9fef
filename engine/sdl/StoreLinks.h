#pragma once

#include <string>

namespace engine::sdl {

// The page to open for a link on a machine without an app store: a store link
// ("market://details?id=ID") becomes its details page on the store's web site; any other link
// is opened as it is. Shared by every platform that opens links in a browser.
std::string webLinkFor(const std::string& url);

} // namespace engine::sdl
