/*
 * Turns a line of words into a mono Signal by running an external speech program and reading back
 * the WAV it writes. speak drives the rest: encodeFor converts the words to the voice's encoding,
 * run starts the program and waits for it, and parseWav decodes the bytes, which are then
 * levelled, trimmed and levelled again. Text and sound pass through two files named after scratch,
 * so calls running at the same time need different scratch paths. A failed start, exit, conversion
 * or parse surfaces as std::runtime_error.
 */
#include "Speech.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace audiogen {

namespace {

// The uint8_t casts keep bytes of 0x80 and above from sign-extending where char is signed: 44 AC
// 00 00 reads as 0xAC44, or 44100. The caller must make sure four bytes exist at `at`.
uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

void run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp looks the program up on PATH and returns its error number instead of setting
    // errno. No shell parses the arguments.
    if (const int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)) {
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(err));
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(args[0] + " failed");
    }
}

} // namespace

Signal parseWav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error("not a WAV file");
    }
    int rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        // A streamed WAV may leave its data size unset: then the data runs to the end.
        const size_t size = std::min<size_t>(le32(b, at + 4), b.size() - at - 8);
        const size_t body = at + 8;
        if (id == "fmt ") {
            // The size test comes first so that the read at body + 14 stays inside the chunk.
            if (size < 16 || le16(b, body) != 1 || le16(b, body + 2) != 1 ||
                le16(b, body + 14) != 16) {
                throw std::runtime_error("WAV is not 16-bit PCM mono");
            }
            rate = int(le32(b, body + 4));
        } else if (id == "data") {
            if (rate <= 0) {
                throw std::runtime_error("WAV data before its format");
            }
            Signal s(rate, 0);
            s.samples.resize(size / 2);
            for (size_t i = 0; i < s.samples.size(); ++i) {
                // The int16_t cast brings the sign back: bytes 00 80 give -32768, so -1.0, while
                // 32767 stays just under 1.
                s.samples[i] = int16_t(le16(b, body + 2 * i)) / 32768.0f;
            }
            return s;
        }
        // RIFF pads odd chunks to an even length, so a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("WAV has no data");
}

std::string encodeFor(const Voice& voice, const std::string& words) {
    if (voice.encoding == "UTF-8")
        return words;
    iconv_t cd = iconv_open(voice.encoding.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no conversion to " + voice.encoding);
    std::string in = words, out(words.size() * 4 + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t left = in.size(), room = out.size();
    // The descriptor is closed before the result is checked, so the throw below does not leak it.
    const size_t done = iconv(cd, &from, &left, &to, &room);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || left != 0)
        throw std::runtime_error("the " + voice.language + " voice cannot read \"" + words +
                                 "\" (" + voice.encoding + " has no letter for it)");
    out.resize(out.size() - room);
    return out;
}

Signal speak(const std::string& text2wave, const Voice& voice, const std::string& words,
             const std::filesystem::path& scratch) {
    // The words go in through a file, so nothing in them can read as an option or as Scheme.
    const std::filesystem::path text = scratch.string() + ".txt", wav = scratch.string() + ".wav";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the program starts.
    std::ofstream(text, std::ios::binary) << encodeFor(voice, words) << "\n";
    std::string bytes;
    try {
        std::vector<std::string> args{text2wave};
        for (const std::string& call : voice.calls) {
            args.push_back("-eval");
            args.push_back(call);
        }
        for (const std::string& a : {std::string("-o"), wav.string(), text.string()})
            args.push_back(a);
        run(args);
        std::ifstream in(wav, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (...) {
        std::filesystem::remove(text);
        std::filesystem::remove(wav);
        throw;
    }
    std::filesystem::remove(text);
    std::filesystem::remove(wav);
    // text2wave reports a missing voice on stderr but still exits with 0, writing nothing.
    if (bytes.empty()) {
        throw std::runtime_error(text2wave + " wrote no voice (is " + voice.package +
                                 " installed?)");
    }
    Signal s = parseWav(bytes);
    // Levelling first makes the trim threshold relative to the voice's own peak: 0.01 against 0.9
    // is about 39 dB down.
    normalize(s, 0.9f);
    trimSilence(s, 0.01f);
    if (s.samples.empty()) {
        throw std::runtime_error(text2wave + " said nothing");
    }
    normalize(s, 0.9f); // fades the new ends in and out
    return s;
}

} // namespace audiogen
