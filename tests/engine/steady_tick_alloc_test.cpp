// A steady tick must not allocate: count every operator new while ticks run.
#include "EngineFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

namespace {
void* counted(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
// Out of line, so the compiler does not pair the inlined free with operator new and warn.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
} // namespace

// Every replaceable form, so that each new meets its own delete (the sanitizers check).
void* operator new(std::size_t n) {
    if (void* p = counted(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

using namespace engine;

TEST_F(EngineTest, SteadyTickAllocatesNothing) {
    int calls = 0;
    for (int i = 0; i < 100; ++i) {
        Sprite* s = addSprite("box.png", {static_cast<float>(i), 100}, i % 3);
        s->runAction(act::repeatForever(
            act::sequence(act::moveBy(0.2, {5, 0}), act::spawn(act::scaleTo(0.1, 1.2f),
                                                               act::rotateBy(0.3, 45)),
                          act::call([&calls] { ++calls; }), act::moveBy(0.2, {-5, 0}))));
    }
    layer->schedule([&calls](float) { ++calls; }, 0.2f, "steady");
    d.advance(1); // first steps and first cycles
    gAllocations = 0;
    gCounting = true;
    d.advance(2);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(calls, 100);
}
