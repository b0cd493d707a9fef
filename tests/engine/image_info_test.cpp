/*
 * Checks that a picture's size is read from the headers of PNG and JPEG files, and that damaged
 * input gives no value instead of a wrong one. Small builders assemble files in memory with
 * correct lengths and checksums, so a test can spoil one detail and leave the rest good. The
 * fixture writes such bytes to a file in a temporary folder and passes its path to the reader.
 * Tests about huge or absent files work on paths in that folder directly.
 */
#include "engine/core/ImageInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::readImageSize;
using engine::Size;

namespace {

using Bytes = std::string;

// Both formats store numbers with the highest byte first, and each cast keeps only the low eight
// bits: 1096 is 0x448, which gives 00 00 04 48.
Bytes be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
Bytes be16(uint32_t v) {
    return {char(v >> 8), char(v)};
}

// The checksum PNG uses, worked out bit by bit without a table. The loop variable must be
// unsigned: a plain char of 0x80 or more could be negative and would flip the upper bits of crc as
// well.
uint32_t crc32(const Bytes& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

const Bytes kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The length counts the data alone, while the checksum covers type and data. A chunk with no data
// therefore takes 12 bytes, which the tests below use to cut off or copy the end chunk.
Bytes pngChunk(const Bytes& type, const Bytes& data) {
    return be32(uint32_t(data.size())) + type + data + be32(crc32(type + data));
}

// A PNG's header and chunk frame; the picture data itself is never looked at.
Bytes png(uint32_t width, uint32_t height) {
    // The header data is 4 + 4 + 5 = 13 bytes. The explicit count of 5 is needed because the
    // literal contains zero bytes, where a plain C string would stop.
    Bytes ihdr = be32(width) + be32(height) + Bytes("\x08\x06\x00\x00\x00", 5);
    return kPngSignature + pngChunk("IHDR", ihdr) + pngChunk("IDAT", Bytes("\x78\x9c\x03\x00", 4)) +
           pngChunk("IEND", "");
}

// The length field counts its own two bytes but not the marker, hence the + 2: a payload of 6
// bytes is announced as 8. Payloads must stay at or below 65533 bytes to fit.
Bytes jpegSegment(uint8_t marker, const Bytes& payload) {
    return Bytes{'\xff', char(marker)} + be16(uint32_t(payload.size() + 2)) + payload;
}

// Height comes before width here, the reverse of PNG. The \x03 announces three components, and the
// nine bytes after it are three for each.
Bytes frameHeader(uint8_t marker, uint32_t width, uint32_t height) {
    Bytes components("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9);
    return jpegSegment(marker, Bytes("\x08", 1) + be16(height) + be16(width) + "\x03" + components);
}

const Bytes kSoi("\xff\xd8", 2);
const Bytes kJfif = jpegSegment(0xE0, Bytes("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
const Bytes kQuantTable = jpegSegment(0xDB, Bytes(65, '\x01'));
// Huffman table bytes that would read as a 32 x 16 frame if taken for a frame header.
const Bytes kHuffmanTable =
    jpegSegment(0xC4, Bytes("\x08\x00\x10\x00\x20\x03", 6) + Bytes(20, '\0'));
// The scan header is followed by three arbitrary bytes in place of picture data, then by the end
// marker FF D9.
const Bytes kScanAndEnd = jpegSegment(0xDA, Bytes("\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00", 10)) +
                          "\x12\x34\x56" + Bytes("\xff\xd9", 2);

// A complete file around the given frame header, with other segments on both sides of it, so the
// reader has to skip some to reach it.
Bytes jpeg(const Bytes& frame) {
    return kSoi + kJfif + kQuantTable + frame + kHuffmanTable + kScanAndEnd;
}

class ImageInfoTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so it needs a string it may change. If it
        // fails, the assertion keeps the test body from running.
        std::string pattern = (fs::temp_directory_path() / "tiptoe-images-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::optional<Size> sizeOf(const Bytes& bytes) {
        fs::path path = folder / "picture";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the reader opens the file. Truncating matters because the cases of a test share
        // one path: a shorter file must not keep the tail of a longer one.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return readImageSize(path.string());
    }

    fs::path folder;
};

TEST_F(ImageInfoTest, ReadsSizeFromValidHeaders) {
    struct Case {
        const char* name;
        Bytes bytes;
        Size size;
    };
    // 8192 is the longest side accepted; the rejected cases below try 8193.
    const Case cases[] = {
        {"png", png(3, 2), {3, 2}},
        {"png design size", png(1096, 640), {1096, 640}},
        {"png largest side", png(8192, 1), {8192, 1}},
        {"jpeg largest side", jpeg(frameHeader(0xC0, 1, 8192)), {1, 8192}},
        {"baseline jpeg", jpeg(frameHeader(0xC0, 37, 21)), {37, 21}},
        {"extended jpeg", jpeg(frameHeader(0xC1, 640, 480)), {640, 480}},
        {"progressive jpeg", jpeg(frameHeader(0xC2, 1096, 640)), {1096, 640}},
        {"huffman table before the frame",
         kSoi + kHuffmanTable + jpegSegment(0xCC, Bytes("\x00\x10", 2)) + frameHeader(0xC0, 5, 7) +
             kScanAndEnd,
         {5, 7}},
        // A thumbnail block holding frame-like bytes must be skipped whole.
        {"exif block with frame-like bytes",
         kSoi + jpegSegment(0xE1, Bytes("Exif\0\0\xff\xc0\x00\x11\x08\x7f\x7f\x7f\x7f", 15)) +
             frameHeader(0xC2, 9, 4) + kScanAndEnd,
         {9, 4}},
        {"fill bytes before a marker",
         kSoi + kJfif + Bytes("\xff\xff\xff", 3) + frameHeader(0xC0, 12, 34) + kScanAndEnd,
         {12, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Size> size = sizeOf(c.bytes);
        // Must be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, c.size);
    }
}

TEST_F(ImageInfoTest, RejectsBrokenOrAbsurdFiles) {
    Bytes badCrc = png(3, 2);
    // The width starts after 8 bytes of signature, 4 of length and 4 of type, so it fills bytes 16
    // to 19 and its lowest byte is 19.
    badCrc[19] = 4; // width 4 under a checksum made for width 3
    // substr(8) drops the second signature, leaving a good header chunk that merely comes second.
    Bytes pngFirstChunkNotHeader =
        kPngSignature + pngChunk("gAMA", be32(45455)) + png(3, 2).substr(8);
    // 4 + 4 + 6 = 14 bytes of data, one more than a header has. The checksum is made for these
    // bytes, so the length is the only thing wrong.
    Bytes pngLongHeader =
        kPngSignature + pngChunk("IHDR", be32(3) + be32(2) + Bytes(6, '\0')) + pngChunk("IEND", "");
    // The payload ends after the width, before the component count.
    Bytes jpegShortFrame = kSoi + jpegSegment(0xC0, Bytes("\x08\x00\x10\x00\x20", 5)) + kScanAndEnd;
    Bytes jpegFrameCountMismatch = frameHeader(0xC0, 8, 8);
    // Byte 9 follows the marker (2), the length (2), the sample precision (1), the height (2) and
    // the width (2).
    jpegFrameCountMismatch[9] = 2; // two components announced, three present

    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Many of the JPEG cases put a good frame header after the damage, so a reader that skipped
    // over the damage would return a size and fail here.
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "this is not a picture at all, just words"},
        {"gif", "GIF89a\x03\x00\x02\x00\x80\x00\x00"},
        {"png mangled by a text transfer", "\x89PNG\n\x1a\n" + png(3, 2).substr(8)},
        {"png bad checksum", badCrc},
        {"png first chunk not the header", pngFirstChunkNotHeader},
        {"png header of the wrong length", pngLongHeader},
        {"png without end chunk", png(3, 2).substr(0, png(3, 2).size() - 12)},
        {"png zero width", png(0, 2)},
        {"png zero height", png(3, 0)},
        {"png too wide", png(8193, 2)},
        {"png absurd height", png(3, 0x80000000u)},
        {"jpeg only start marker", kSoi},
        {"jpeg zero width", jpeg(frameHeader(0xC0, 0, 21))},
        {"jpeg height from a later marker", jpeg(frameHeader(0xC0, 37, 0))},
        {"jpeg too tall", jpeg(frameHeader(0xC2, 37, 8193))},
        {"jpeg scan before frame", kSoi + kJfif + kScanAndEnd + frameHeader(0xC0, 37, 21)},
        {"jpeg end before frame", kSoi + Bytes("\xff\xd9", 2) + frameHeader(0xC0, 37, 21)},
        {"jpeg zero segment length", kSoi + Bytes("\xff\xe0\x00\x00", 4) + frameHeader(0xC0, 1, 1)},
        {"jpeg segment length one", kSoi + Bytes("\xff\xe0\x00\x01", 4) + frameHeader(0xC0, 1, 1)},
        {"jpeg segment past the end",
         kSoi + Bytes("\xff\xe0\x7f\xff", 4) + frameHeader(0xC0, 1, 1)},
        {"jpeg junk between segments", kSoi + kJfif + "junk" + frameHeader(0xC0, 37, 21)},
        {"jpeg frame header too short", jpegShortFrame},
        {"jpeg frame component count mismatch", kSoi + jpegFrameCountMismatch + kScanAndEnd},
        {"jpeg fill bytes to the end", kSoi + Bytes(100000, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sizeOf(c.bytes), std::nullopt);
    }
}

// Every cut of a file that loses part of what the reader needs gives nothing, never a guess.
TEST_F(ImageInfoTest, TruncatedFilesGiveNothing) {
    Bytes fullPng = png(3, 2);
    // The loop stops one byte short of the whole file, so even losing the last checksum byte must
    // be noticed.
    for (size_t cut = 0; cut < fullPng.size(); ++cut) {
        SCOPED_TRACE("png cut at " + std::to_string(cut));
        EXPECT_EQ(sizeOf(fullPng.substr(0, cut)), std::nullopt);
    }
    // A JPEG cut anywhere, past its header too: it would decode with its missing rows grey.
    Bytes frame = frameHeader(0xC0, 37, 21);
    Bytes fullJpeg = jpeg(frame);
    for (size_t cut = 0; cut < fullJpeg.size(); ++cut) {
        SCOPED_TRACE("jpeg cut at " + std::to_string(cut));
        EXPECT_EQ(sizeOf(fullJpeg.substr(0, cut)), std::nullopt);
    }
    // The uncut file must still be read, or the loop above would pass for a reader that refuses
    // everything.
    EXPECT_EQ(sizeOf(fullJpeg), (Size{37, 21}));
    EXPECT_EQ(sizeOf(fullJpeg + Bytes(16, '\0')), (Size{37, 21})) << "padding after its end";
}

// A header that takes too long to find, or a file too big to be one of ours, is damage: the
// reader stops early instead of walking megabytes a byte at a time.
TEST_F(ImageInfoTest, HeadersFarIntoTheFileAndHugeFilesGiveNothing) {
    const Bytes frame = frameHeader(0xC0, 37, 21);
    // 921,600 fill bytes before the frame are still accepted, while the 3,145,728 in the next
    // check are too many.
    EXPECT_EQ(sizeOf(kSoi + kJfif + Bytes(900 << 10, '\xff') + frame + kScanAndEnd),
              (Size{37, 21}));
    EXPECT_EQ(sizeOf(kSoi + kJfif + Bytes(3 << 20, '\xff') + frame + kScanAndEnd), std::nullopt);
    // About 2.4 million bytes of well-formed comment segments: the limit holds for segments
    // skipped whole, not just for runs of fill bytes.
    Bytes comments;
    for (int i = 0; i < 40; ++i)
        comments += jpegSegment(0xFE, Bytes(60000, 'c'));
    EXPECT_EQ(sizeOf(kSoi + comments + frame + kScanAndEnd), std::nullopt);

    // Over 64 MiB, though its header and end are those of a small picture: made sparse, so
    // the test costs no disk.
    Bytes small = png(3, 2);
    fs::path path = folder / "huge.png";
    // 33 bytes are the signature (8) and the header chunk (12 + 13).
    std::ofstream(path, std::ios::binary) << small.substr(0, 33);
    // The 12 bytes of the end chunk are appended next, which brings the file to 64 MiB plus one
    // byte.
    fs::resize_file(path, (64ull << 20) + 1 - 12);
    std::ofstream(path, std::ios::binary | std::ios::app) << small.substr(small.size() - 12);
    EXPECT_EQ(readImageSize(path.string()), std::nullopt);
    // Shrinking first drops the old end chunk. The file then grows to exactly 64 MiB, which is
    // accepted although its middle is zeros and not chunks.
    fs::resize_file(path, 33);
    fs::resize_file(path, (64ull << 20) - 12);
    std::ofstream(path, std::ios::binary | std::ios::app) << small.substr(small.size() - 12);
    EXPECT_EQ(readImageSize(path.string()), (Size{3, 2}));
}

TEST_F(ImageInfoTest, MissingFileOrFolderGivesNothing) {
    EXPECT_EQ(readImageSize((folder / "absent.png").string()), std::nullopt);
    // A folder can carry a picture's name too, so a path that exists is not enough.
    fs::create_directory(folder / "folder.png");
    EXPECT_EQ(readImageSize((folder / "folder.png").string()), std::nullopt);
    EXPECT_EQ(readImageSize(""), std::nullopt);
}

} // namespace
