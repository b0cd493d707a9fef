#pragma once

#include <string>

// The one way scenes reach the platform: a short message text opens a store page (once a
// grown-up has answered the gate it puts over the scene) or asks the interstitial-ad client to
// pre-load or show a placement. Unknown texts are ignored; nothing comes back.
void privateMessage(const std::string& message);
