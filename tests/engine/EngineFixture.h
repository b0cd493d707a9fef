/*
 * Builds a throwaway asset folder on disk and starts a headless engine on it. engineTestAssets()
 * fills the folder on its first call, by way of writePngHeader() and pngCrc(), and later calls get
 * the same path. EngineTest hands that path to its TestDriver, runs a scene with one layer and
 * keeps the layer in a member, so a test can add nodes and actions and then move time on through
 * d.
 */
#pragma once

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/headless/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A tiny asset folder of its own, so the engine's tests do not lean on the game's pack.
inline uint32_t pngCrc(const unsigned char* data, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The mask replaces a branch: when the low bit is 1, 0u - 1u is all ones and the constant
        // is mixed in; when it is 0 the mask is 0 and only the shift remains.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG with a valid header and end, and no pixels: enough for the engine, which reads sizes.
inline void writePngHeader(const std::filesystem::path& p, uint32_t w, uint32_t h) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    const unsigned char sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    f.write(reinterpret_cast<const char*>(sig), sizeof sig);
    // Four type letters and 13 bytes of data. Sizes go in with the high byte first, and each cast
    // keeps only the low 8 bits: a width of 300 becomes 0, 0, 1, 44.
    unsigned char ihdr[17] = {'I',
                              'H',
                              'D',
                              'R',
                              static_cast<unsigned char>(w >> 24),
                              static_cast<unsigned char>(w >> 16),
                              static_cast<unsigned char>(w >> 8),
                              static_cast<unsigned char>(w),
                              static_cast<unsigned char>(h >> 24),
                              static_cast<unsigned char>(h >> 16),
                              static_cast<unsigned char>(h >> 8),
                              static_cast<unsigned char>(h),
                              8,
                              6,
                              0,
                              0,
                              0};
    f.write(reinterpret_cast<const char*>(ihdr), sizeof ihdr);
    // The checksum covers the type letters as well as the data, but not the length written before
    // them.
    uint32_t crc = pngCrc(ihdr, sizeof ihdr);
    const unsigned char crcBytes[4] = {
        static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
        static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
    f.write(reinterpret_cast<const char*>(crcBytes), sizeof crcBytes);
    const unsigned char iend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    f.write(reinterpret_cast<const char*>(iend), sizeof iend);
}

// A folder that goes away with the test process.
struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
        // The error code form does not throw on a file system error, which matters in a destructor
        // that runs at process exit.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The static is filled in place from the lambda's path. A copy of the ScratchFolder would delete
// the files when it died, so callers get only the path.
inline std::filesystem::path engineTestAssets() {
    // One folder per process: CTest runs the tests side by side.
    static const ScratchFolder folder{[] {
        auto d = std::filesystem::temp_directory_path() /
                 ("tiptoe-engine-assets-" + std::to_string(::getpid()));
        // Process ids are reused, so an earlier run may have left a folder of this name behind.
        std::filesystem::remove_all(d);
        writePngHeader(d / "box.png", 100, 50);
        writePngHeader(d / "box_p.png", 100, 50);
        writePngHeader(d / "big.png", 40, 80);
        writePngHeader(d / "dot.png", 8, 8);
        std::ofstream(d / "font.ttf") << "font";
        std::ofstream(d / "click.mp3") << "mp3";
        std::ofstream(d / "pop.mp3") << "mp3";
        std::ofstream(d / "spark.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                            "<key>maxParticles</key><integer>50</integer>"
                                            "<key>duration</key><real>-1</real>"
                                            "<key>particleLifespan</key><real>0.5</real>"
                                            "<key>speed</key><real>100</real>"
                                            "<key>startParticleSize</key><real>10</real>"
                                            "<key>textureFileName</key><string>dot.png</string>"
                                            "</dict></plist>";
        return d;
    }()};
    return folder.path;
}

// A running scene with one plain layer, on the engine's own small asset folder.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : d(engineTestAssets()) {
        auto s = std::make_unique<engine::Scene>("TestScene");
        // The layer's address is taken before the scene is moved away. The scene owns the layer,
        // so this pointer is good only while that scene lives.
        layer = s->addChild(std::make_unique<engine::Layer>());
        d.run(std::move(s));
    }

    // The layer takes ownership; the returned pointer is for the test to act on and must not be
    // deleted.
    engine::Sprite* addSprite(const std::string& name = "box.png", engine::Vec2 at = {100, 100},
                              int z = 0) {
        auto s = engine::Sprite::create(name);
        s->setPosition(at);
        return layer->addChild(std::move(s), z);
    }

    engine::TestDriver d;
    engine::Layer* layer = nullptr;
};
