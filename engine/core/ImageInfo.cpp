#include "engine/core/ImageInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {

namespace {

constexpr uint32_t kMaxSide = kMaxPictureSide;
constexpr uint64_t kMaxFileBytes = 64ull << 20;
// Where a JPEG's frame header must have turned up: past the metadata blocks a camera writes
// (each at most 64 KiB), a file still looking is not a picture we can use.
constexpr uint64_t kMaxJpegHeaderBytes = 1 << 20;

// Random-access reads through a window of the file that fail instead of running past its
// end. Header walks go a byte at a time; a seek and a read for each byte would take seconds
// on a file of fill bytes.
class FileBytes {
public:
    explicit FileBytes(const std::string& path) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            return;
        size_ = std::filesystem::file_size(path, ec);
        if (ec)
            size_ = 0;
        in_.open(path, std::ios::binary);
    }

    bool ok() const { return in_.is_open() && size_ > 0; }
    uint64_t size() const { return size_; }

    bool read(uint64_t offset, uint8_t* out, uint64_t count) {
        if (offset > size_ || count > size_ - offset || count > kWindow)
            return false;
        if (offset < start_ || offset + count > start_ + window_.size()) {
            // Refill from the wanted byte on, as much as the window holds.
            window_.resize(static_cast<size_t>(std::min<uint64_t>(kWindow, size_ - offset)));
            in_.clear();
            in_.seekg(static_cast<std::streamoff>(offset));
            in_.read(reinterpret_cast<char*>(window_.data()),
                     static_cast<std::streamsize>(window_.size()));
            window_.resize(static_cast<size_t>(std::max<std::streamsize>(0, in_.gcount())));
            start_ = offset;
            if (window_.size() < count)
                return false;
        }
        std::memcpy(out, window_.data() + (offset - start_), static_cast<size_t>(count));
        return true;
    }

private:
    static constexpr uint64_t kWindow = 64 * 1024;
    std::ifstream in_;
    uint64_t size_ = 0;
    std::vector<uint8_t> window_;
    uint64_t start_ = 0;
};

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t bigEndian16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}

uint32_t crc32(const uint8_t* data, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::optional<Size> checkedSize(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    return Size(static_cast<float>(width), static_cast<float>(height));
}

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The IHDR chunk must come first and pass its checksum; a file cut short loses its IEND
// chunk, which always closes a PNG.
std::optional<Size> readPngSize(FileBytes& file) {
    // Signature, IHDR (length, type, 13 bytes, CRC).
    std::array<uint8_t, 33> head{};
    if (!file.read(0, head.data(), head.size()))
        return std::nullopt;
    const uint8_t* ihdr = head.data() + 8;
    if (bigEndian32(ihdr) != 13 || !std::equal(ihdr + 4, ihdr + 8, "IHDR"))
        return std::nullopt;
    if (crc32(ihdr + 4, 17) != bigEndian32(ihdr + 21))
        return std::nullopt;

    constexpr std::array<uint8_t, 12> kIend{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::array<uint8_t, 12> tail{};
    if (file.size() < head.size() + tail.size() ||
        !file.read(file.size() - tail.size(), tail.data(), tail.size()) || tail != kIend)
        return std::nullopt;
    return checkedSize(bigEndian32(ihdr + 8), bigEndian32(ihdr + 12));
}

// Start-of-frame markers carry the size: C0..CF except C4 (DHT), C8 (JPG) and CC (DAC).
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A JPEG cut short decodes without a word, its missing rows grey: a whole one ends with its
// end-of-image marker (FF D9), which nothing else in the file can hold (the coded data stuffs
// every FF it has), give or take a little padding after it.
bool endsWhole(FileBytes& file) {
    constexpr uint64_t kTail = 64;
    const uint64_t from = file.size() > kTail ? file.size() - kTail : 0;
    std::array<uint8_t, kTail> tail{};
    const size_t n = static_cast<size_t>(file.size() - from);
    if (!file.read(from, tail.data(), n))
        return false;
    for (size_t i = n - 1; i > 0; --i)
        if (tail[i - 1] == 0xFF && tail[i] == 0xD9)
            return true;
    return false;
}

// Walks the segments from SOI to the first start-of-frame, each step moving forward, so a
// broken file ends the walk at its end at the latest.
std::optional<Size> readJpegSize(FileBytes& file) {
    uint64_t pos = 2; // past SOI
    uint8_t byte = 0;
    while (true) {
        if (pos > kMaxJpegHeaderBytes || !file.read(pos, &byte, 1) || byte != 0xFF)
            return std::nullopt;
        // Any number of fill bytes may precede a marker.
        do {
            if (++pos > kMaxJpegHeaderBytes || !file.read(pos, &byte, 1))
                return std::nullopt;
        } while (byte == 0xFF);
        uint8_t marker = byte;
        ++pos;

        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        // End of image or start of scan before any frame header: no size to be had.
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00)
            return std::nullopt;

        uint8_t lengthBytes[2];
        if (!file.read(pos, lengthBytes, 2))
            return std::nullopt;
        uint16_t length = bigEndian16(lengthBytes);
        if (length < 2 || pos + length > file.size())
            return std::nullopt;

        if (isStartOfFrame(marker)) {
            // Length, precision, height, width, component count.
            uint8_t frame[8];
            if (length < 8 || !file.read(pos, frame, 8))
                return std::nullopt;
            uint8_t components = frame[7];
            if (components == 0 || length != 8 + 3 * components)
                return std::nullopt;
            if (!endsWhole(file))
                return std::nullopt;
            return checkedSize(bigEndian16(frame + 5), bigEndian16(frame + 3));
        }
        pos += length;
    }
}

} // namespace

std::optional<Size> readImageSize(const std::string& path) {
    FileBytes file(path);
    if (!file.ok() || file.size() > kMaxFileBytes)
        return std::nullopt;
    uint8_t magic[8];
    if (!file.read(0, magic, 2))
        return std::nullopt;
    if (magic[0] == 0xFF && magic[1] == 0xD8)
        return readJpegSize(file);
    if (file.read(0, magic, 8) && std::equal(magic, magic + 8, kPngSignature.begin()))
        return readPngSize(file);
    return std::nullopt;
}

} // namespace engine
