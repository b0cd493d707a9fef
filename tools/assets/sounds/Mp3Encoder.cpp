#include "Mp3Encoder.h"

#include <lame/lame.h>
#include <memory>
#include <stdexcept>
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
    if (lame_init_params(gf) < 0) {
        throw std::runtime_error("LAME rejects " + std::to_string(s.rate) + " Hz at " +
                                 std::to_string(kbps) + " kbit/s");
    }
    const int count = int(s.samples.size());
    std::vector<unsigned char> out(size_t(count) * 5 / 4 + 7200);
    const int body = lame_encode_buffer_ieee_float(gf, s.samples.data(), s.samples.data(), count,
                                                   out.data(), int(out.size()));
    if (body < 0) {
        throw std::runtime_error("LAME encoding failed (" + std::to_string(body) + ")");
    }
    const int tail = lame_encode_flush(gf, out.data() + body, int(out.size()) - body);
    if (tail < 0) {
        throw std::runtime_error("LAME flush failed (" + std::to_string(tail) + ")");
    }
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(body + tail));
}

} // namespace audiogen
