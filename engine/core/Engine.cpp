/*
 * Builds the services of one run, makes that run the current engine, and on destruction puts back
 * the one before it. The constructor wires the trace hooks, so events take their time from the
 * director's clock and settings changes are recorded. exitProcess ends the director before it
 * settles the status.
 */
#include "engine/core/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Platform.h"

#include <cassert>
#include <cstdio>

namespace engine {

namespace {
Engine* gEngine = nullptr;
}

Engine::Engine(const Config& config)
    : platform_(*config.platform), assets_(config.assetDir, trace_), director_(trace_),
      textures_(assets_), settings_(config.settingsDir),
      audio_(assets_, platform_, trace_, director_), ads_(platform_, trace_),
      systemLanguage_(config.systemLanguage) {
    // Engines nest: each remembers the one it displaced, so they must be destroyed in reverse
    // order of creation.
    previous_ = gEngine;
    gEngine = this;
    trace_.clock = [this] { return director_.clock(); };
    settings_.onSet = [this](const std::string& key, int value) {
        trace_.record("setting", {{"key", key}, {"value", int64_t{value}}});
    };
}

Engine::~Engine() {
    // gEngine still points here during the shutdown, so code it runs can call Engine::current().
    director_.shutdown();
    gEngine = previous_;
}

Engine& Engine::current() {
    assert(gEngine && "no engine is running");
    return *gEngine;
}

bool Engine::exists() {
    return gEngine != nullptr;
}

void Engine::openURL(const std::string& url) {
    const std::string opened = platform_.openURL(url);
    if (opened == url)
        trace_.record("url", {{"url", url}});
    else
        trace_.record("url", {{"url", url}, {"opened", opened}});
}

void Engine::exitProcess(int status) {
    director_.end();
    // The run ends with status 1 when its progress could not be saved; the trace says what the
    // process will.
    if (status == 0 && settings_.saveFailed())
        status = 1;
    trace_.record("exit", {{"status", int64_t{status}}});
    platform_.requestExit(status);
}

void Application::openURL(const std::string& url) {
    Engine::current().openURL(url);
}

} // namespace engine
