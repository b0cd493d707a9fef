/*
 * Turns the picture pack's text lists and image files into plain structs that tests can compare,
 * and runs shell commands for them. The two list readers report trouble as test failures and still
 * return what they could read, while the file and image readers return an empty optional and leave
 * the verdict to the caller. Whole pictures come from joining both sources: the index says where
 * the stored rectangle sits on its canvas, and the decoded PNG supplies the pixels. That index is
 * loaded once per process, so later changes to it on disk go unseen there.
 */
#include "PictureManifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <jpeglib.h>
#include <png.h>
#include <setjmp.h>
#include <sstream>
#include <sys/wait.h>

namespace picture_test {

std::string packDir() {
    return TIPTOE_ASSET_DIR;
}
std::string generatorPath() {
    return std::string(TIPTOE_BINARY_DIR) + "/tools/assets/tiptoe_pictures";
}

std::vector<Picture> readManifest(const std::string& path) {
    std::vector<Picture> out;
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and the whole line is kept; a line starting with '#'
        // becomes empty and is skipped below.
        std::istringstream words(line.substr(0, line.find('#')));
        Picture p;
        std::string size;
        if (!(words >> p.name >> size >> p.kind))
            continue;
        // For "640x480" the 'x' is at 3, giving width 640 and height 480.
        const auto x = size.find('x');
        p.width = std::stoi(size.substr(0, x));
        p.height = std::stoi(size.substr(x + 1));
        out.push_back(p);
    }
    return out;
}

std::map<std::string, Picture> manifestByName() {
    std::map<std::string, Picture> m;
    // A name listed twice keeps its last entry.
    for (const auto& p : readManifest(packDir() + "/manifest.txt"))
        m[p.name] = p;
    return m;
}

std::map<std::string, IndexEntry> readIndex(const std::string& packFolder) {
    std::map<std::string, IndexEntry> out;
    std::ifstream in(packFolder + "/picture_index.txt");
    EXPECT_TRUE(in) << "no picture index in " << packFolder;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string name, opacity;
        IndexEntry e;
        if (words >> name >> e.width >> e.height >> e.keptLeft >> e.keptTop >> e.keptWidth >>
            e.keptHeight >> opacity) {
            e.opaque = opacity == "opaque";
            for (std::string field; words >> field;) {
                // "inside=2,3,10,20" splits into the key "inside" and the list "2,3,10,20".
                const std::string key = field.substr(0, field.find('='));
                std::istringstream list(field.substr(key.size() + 1));
                IndexEntry::Piece p{};
                char comma = 0, semicolon = 0;
                if (key == "pieces") {
                    while (list >> p.left >> comma >> p.top >> comma >> p.width >> comma >>
                           p.height) {
                        e.pieces.push_back(p);
                        // After the last piece there is no separator to read, so the stream fails
                        // here and the loop ends.
                        list >> semicolon;
                    }
                } else if (key == "inside") {
                    EXPECT_TRUE(list >> p.left >> comma >> p.top >> comma >> p.width >> comma >>
                                p.height)
                        << line;
                    e.inside = p;
                } else if (key == "plain") {
                    // The colour is hexadecimal, red in the high byte: "ff8000" gives 0xff8000.
                    e.plain = static_cast<uint32_t>(std::stoul(list.str(), nullptr, 16));
                } else {
                    ADD_FAILURE() << "unknown field in " << line;
                }
            }
            out[name] = e;
        } else {
            ADD_FAILURE() << "index line not understood: " << line;
        }
    }
    return out;
}

// An empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<Pixels> readPng(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Pixels p;
    // libpng reports a decoding error by jumping back here, so a broken file ends in this cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return std::nullopt;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    p.width = int(png_get_image_width(png, info));
    p.height = int(png_get_image_height(png, info));
    // Taken before the conversions below are applied, so it tells what the file itself stores.
    p.colourType = png_get_color_type(png, info);
    // Whatever is stored, hand back 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    p.rgba.resize(size_t(p.width) * p.height * 4);
    // libpng writes straight into rgba through these pointers, so rgba must have its final size
    // first.
    std::vector<png_bytep> rows(p.height);
    for (int y = 0; y < p.height; ++y)
        rows[y] = &p.rgba[size_t(y) * p.width * 4];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return p;
}

std::optional<Pixels> readPackPicture(const std::string& name) {
    static const std::map<std::string, IndexEntry> index = readIndex();
    auto file = readPng(packDir() + "/" + name);
    auto listed = index.find(name);
    if (!file || listed == index.end())
        return std::nullopt;
    const IndexEntry& e = listed->second;
    // A kept width of 0 marks a picture with nothing visible: the file's size is not compared and
    // the canvas stays clear.
    if (e.keptWidth > 0 && (file->width != e.keptWidth || file->height != e.keptHeight))
        return std::nullopt;
    Pixels whole;
    whole.width = e.width;
    whole.height = e.height;
    whole.colourType = file->colourType;
    whole.rgba.assign(size_t(e.width) * e.height * 4, 0);
    // On a canvas 100 wide with keptLeft 10 and keptTop 5, the first row lands at byte (5 * 100 +
    // 10) * 4 = 2040.
    for (int y = 0; y < e.keptHeight; ++y)
        std::copy_n(file->at(0, y), size_t(e.keptWidth) * 4,
                    &whole.rgba[(size_t(y + e.keptTop) * e.width + e.keptLeft) * 4]);
    return whole;
}

namespace {
struct JpegError {
    // Must stay first: jpegFail casts the pointer to this member back to the whole struct.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};
// Replaces libjpeg's default handler, which would exit the test program; error_exit must not
// return.
void jpegFail(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
} // namespace

std::optional<JpegInfo> readJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    jpeg_decompress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = [](j_common_ptr, int) {};
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(f);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    JpegInfo out{int(info.output_width), int(info.output_height), info.output_components};
    std::vector<unsigned char> row(size_t(info.output_width) * info.output_components);
    // The pixels are thrown away, but reading every row exposes errors in the data, and
    // jpeg_finish_decompress fails if rows are left unread.
    while (info.output_scanline < info.output_height) {
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&info, &r, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return out;
}

std::optional<Box> alphaBox(const Pixels& p, int threshold) {
    // Starts inside out so the first match sets all four sides; right and bottom are inclusive, so
    // a lone pixel at (3, 5) gives 3, 5, 3, 5.
    Box b{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.alpha(x, y) > threshold) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    if (b.right < 0)
        return std::nullopt;
    return b;
}

RunResult run(const std::string& command) {
    RunResult r{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        r.output.append(buffer, n);
    const int status = pclose(pipe);
    // An exit code is passed on as it is; an end by signal gives -1, the same as a pipe that could
    // not be opened.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace picture_test
