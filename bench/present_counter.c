/* Counts the frames a window presents, for bench/window_cpu.sh: preloaded into the game, it
 * wraps SDL_RenderPresent and keeps the count in the file TIPTOE_PRESENT_COUNT names. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*) = NULL;
    static long count = 0;
    static int fd = -2;
    if (!real)
        real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (fd == -2) {
        const char* path = getenv("TIPTOE_PRESENT_COUNT");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    ++count;
    if (fd >= 0) {
        char text[32];
        int n = snprintf(text, sizeof text, "%20ld\n", count);
        pwrite(fd, text, (size_t)n, 0);
    }
}
