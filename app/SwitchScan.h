#pragma once

// One-switch play: the grown-ups' choice of how long the focus ring stands on each choice
// before it moves on by itself, given to the engine's ring at launch and whenever it changes.
namespace switch_scan {

void apply();

} // namespace switch_scan
