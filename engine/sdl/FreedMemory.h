#pragma once

namespace engine::sdl {

// Hands the memory the game has freed back to the system. The allocator keeps what is freed
// for the next allocation, and a scene's nodes, strings and pictures leave holes among what
// stays: over hours of play the process grows though the game holds no more. Called once a
// scene change is over, when the old scene has gone.
void returnFreedMemory();

} // namespace engine::sdl
