#pragma once

namespace engine {
class Node;
}

// Makes cover (the dark shade behind a dialog) take every touch while it shows, so only what
// is drawn above it (the dialog's own buttons) can answer; what lies under the dialog cannot.
void takeTouchesWhileShown(engine::Node* cover);
