/*
 * Converts between mono float samples and MP3 bytes in memory, using LAME. Encoding configures an
 * instance, hands it the whole signal in one call and flushes the remainder into the same buffer.
 * Decoding feeds the bytes in small chunks and collects the samples of each finished frame. Both
 * keep the library handle in a unique_ptr, so it is released on a throw as well.
 */
#include "Mp3Encoder.h"

#include <algorithm>
#include <lame/lame.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace audiogen {

std::string encodeMp3(const Signal& s, int kbps) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    if (!lame) {
        throw std::runtime_error("LAME: out of memory");
    }
    lame_global_flags* gf = lame.get();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, s.rate);
    lame_set_out_samplerate(gf, s.rate);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    // The info frame would carry encoder details and need a rewrite of the first frame.
    lame_set_bWriteVbrTag(gf, 0);
    // Applies the settings made above, so they must all come before it.
    if (lame_init_params(gf) < 0) {
        throw std::runtime_error("LAME rejects " + std::to_string(s.rate) + " Hz at " +
                                 std::to_string(kbps) + " kbit/s");
    }
    const int count = int(s.samples.size());
    // LAME's worst-case size for one call: 1.25 bytes per sample plus 7200. For 1000 samples that
    // is 1250 + 7200 = 8450 bytes.
    std::vector<unsigned char> out(size_t(count) * 5 / 4 + 7200);
    const int body = lame_encode_buffer_ieee_float(gf, s.samples.data(), s.samples.data(), count,
                                                   out.data(), int(out.size()));
    if (body < 0) {
        throw std::runtime_error("LAME encoding failed (" + std::to_string(body) + ")");
    }
    // Writes out the samples LAME still holds back, directly behind the body; without it the end
    // of the sound would be missing.
    const int tail = lame_encode_flush(gf, out.data() + body, int(out.size()) - body);
    if (tail < 0) {
        throw std::runtime_error("LAME flush failed (" + std::to_string(tail) + ")");
    }
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(body + tail));
}

Signal decodeMp3(const std::string& bytes) {
    // LAME's decoder fills tables shared by every instance: one decode at a time.
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    std::unique_ptr<std::remove_pointer_t<hip_t>, decltype(&hip_decode_exit)> hip(hip_decode_init(),
                                                                                  hip_decode_exit);
    if (!hip) {
        throw std::runtime_error("LAME decoder: out of memory");
    }
    // A rate of 0 means that no frame header has been parsed yet; the check at the end relies on
    // it.
    Signal s(0, 0);
    std::vector<unsigned char> in(bytes.begin(), bytes.end());
    // One frame at most per call: feed a chunk, then drain what it completed.
    std::vector<short> left(1152 * 2), right(1152 * 2);
    constexpr size_t kChunk = 512;
    for (size_t at = 0; at < in.size(); at += kChunk) {
        size_t len = std::min(kChunk, in.size() - at);
        for (;;) {
            mp3data_struct header{};
            const int n = hip_decode1_headers(hip.get(), in.data() + at, len, left.data(),
                                              right.data(), &header);
            if (n < 0) {
                throw std::runtime_error("LAME cannot decode the MP3");
            }
            if (header.header_parsed && s.rate == 0) {
                s.rate = header.samplerate;
            }
            for (int i = 0; i < n; ++i) {
                // Only the left channel is kept. Dividing by 32768 maps 16-bit values to -1 up to
                // just under 1, so 16384 becomes 0.5.
                s.samples.push_back(left[size_t(i)] / 32768.0f);
            }
            if (n == 0) {
                break;
            }
            // The decoder has taken the chunk in by now. Length 0 asks for further frames from
            // what it has buffered, until it returns 0 samples.
            len = 0;
        }
    }
    if (s.rate == 0) {
        throw std::runtime_error("no MP3 frames to decode");
    }
    return s;
}

} // namespace audiogen
