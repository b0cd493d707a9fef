/* The cheapest window SDL2 can keep on screen, for bench/window_cpu.sh to measure the game
 * beside: the same window and renderer flags as the game, cleared and presented 60 times a
 * second, nothing drawn. Its CPU is what the display path itself costs at this size. */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window =
        SDL_CreateWindow("Tiptoe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1096, 640,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return 1;
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    Uint32 flags = driver && SDL_strcmp(driver, "software") == 0
                       ? SDL_RENDERER_SOFTWARE
                       : SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer)
        return 1;
    const Uint64 rate = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT)
                goto done;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        next += rate / 60;
        while (SDL_GetPerformanceCounter() < next)
            SDL_Delay(1);
    }
done:
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
