/*
 * Trims glibc's heap; does nothing with other C libraries.
 */
#include "engine/sdl/FreedMemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::sdl {

void returnFreedMemory() {
#ifdef __GLIBC__
    // 0 leaves only minimal spare heap top.
    malloc_trim(0);
#endif
}

} // namespace engine::sdl
