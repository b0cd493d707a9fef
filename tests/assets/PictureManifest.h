#pragma once

// The pack's picture manifest ("manifest.txt" in the pack) and small readers for the pictures,
// shared by the picture tests.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace picture_test {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::string kind;
};

std::string packDir();
std::string generatorPath();

// Reads "name WxH kind ..." lines, skipping comments. Fails the calling test if unreadable.
std::vector<Picture> readManifest(const std::string& path);
std::map<std::string, Picture> manifestByName();

// The pack's picture index: each picture's size in the game and the rectangle its file holds.
struct IndexEntry {
    int width = 0, height = 0;
    int keptLeft = 0, keptTop = 0, keptWidth = 0, keptHeight = 0;
    bool opaque = false;
    struct Piece {
        int left, top, width, height;
    };
    std::vector<Piece> pieces;     // empty: the kept rectangle is drawn whole
    std::optional<Piece> inside;   // a rectangle of fully opaque pixels, when listed
    std::optional<uint32_t> plain; // 0xRRGGBB of a picture one colour all over, when listed
};
std::map<std::string, IndexEntry> readIndex(const std::string& packFolder = packDir());

std::optional<std::string> readBytes(const std::string& path);

// A decoded PNG as straight RGBA rows.
struct Pixels {
    int width = 0;
    int height = 0;
    int colourType = -1; // as in the PNG header: 6 is 8-bit RGBA
    std::vector<unsigned char> rgba;

    unsigned char alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};
std::optional<Pixels> readPng(const std::string& path);
// A picture of the pack as the game sees it: its file put back at its place in the whole,
// untrimmed canvas the index gives.
std::optional<Pixels> readPackPicture(const std::string& name);

// Decodes a JPEG completely; nothing if it is not a well-formed JPEG.
struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;
};
std::optional<JpegInfo> readJpeg(const std::string& path);

// The box around a picture's pixels with alpha above `threshold`: left, top, right, bottom
// (inclusive); nothing for an empty picture.
struct Box {
    int left, top, right, bottom;
};
std::optional<Box> alphaBox(const Pixels& p, int threshold = 0);

// Runs a shell command, returning its exit status and what it printed (stdout and stderr).
struct RunResult {
    int status;
    std::string output;
};
RunResult run(const std::string& command);

} // namespace picture_test
