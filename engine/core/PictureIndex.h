#pragma once

#include "engine/core/ImageInfo.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// What the pack knows of one picture without opening it: the size the game sees, the
// rectangle of it that the file holds (the pack trims pictures to their visible pixels) and
// whether every pixel is opaque.
struct PictureInfo {
    Size size;
    Rect kept; // pixels from the picture's upper-left corner; empty: nothing visible
    bool opaque = false;
    // The parts of `kept` worth drawing when most of it is clear, in the same pixels; empty:
    // draw `kept` whole.
    std::vector<Rect> pieces;
    // A rectangle of fully opaque pixels, in the same pixels, that hides whatever lies under
    // it (the whole picture when it is opaque); empty: none worth knowing.
    Rect inside;
    // The colour of a picture that is one opaque colour all over (a shade), as 0xRRGGBB.
    std::optional<uint32_t> plain;
};

// The pack's index of its pictures ("picture_index.txt"), one line a picture:
//
//   name width height kept_left kept_top kept_width kept_height opaque|- [pieces=L,T,W,H;...]
//        [inside=L,T,W,H] [plain=RRGGBB]
//
// Lines that do not read as one (wrong count, not numbers, a size out of range, a kept
// rectangle outside the picture, a word that is none of the above) are skipped and listed
// (rejected()), so a damaged index costs only its bad lines; a damaged list of pieces only costs
// the pieces (the kept rectangle is drawn whole), a damaged inside rectangle or colour only itself.
class PictureIndex {
public:
    static constexpr const char* kFileName = "picture_index.txt";
    static constexpr int kMaxSide = kMaxPictureSide;
    // The pack's index is a few dozen KB; a bigger file is not one.
    static constexpr std::uintmax_t kMaxFileBytes = 4 << 20;

    void read(std::istream& in);
    // The lines read() skipped, in order: the line's number, its first word and why.
    struct Rejected {
        int line;
        std::string name;
        std::string why;
    };
    const std::vector<Rejected>& rejected() const { return rejected_; }
    const PictureInfo* find(const std::string& name) const;
    size_t size() const { return pictures_.size(); }

    // One line of the index, as the asset generator writes it.
    static std::string line(const std::string& name, const PictureInfo& info);

private:
    std::unordered_map<std::string, PictureInfo> pictures_;
    std::vector<Rejected> rejected_;
};

} // namespace engine
