#include "Voices.h"

namespace audiogen {

const Voice& englishVoice() {
    // Festival's HMM voice of a young American woman: warm and natural where a formant voice
    // sounds like a robot. The hts_engine speed rate 0.9 gives an unhurried delivery that still
    // keeps the words together (slower, they fall apart into syllables).
    static const Voice voice{
        "en",
        "festvox-us-slt-hts",
        {"(voice_cmu_us_slt_arctic_hts)",
         "(set! hts_engine_params (append hts_engine_params '((\"-r\" 0.9))))"},
        "UTF-8"};
    return voice;
}

const std::vector<Voice>& languageVoices() {
    // Chosen by how they are made, as a child hears it. Only an HMM voice, like the English
    // one, speaks smoothly enough: the diphone voices (Czech dita and ph through UniSyn,
    // Finnish suo_fi_lj and hy_fi_mv, Italian lp and pc) join their sounds audibly and sound
    // like a machine, so those languages speak no lines rather than speak them so. Russian's
    // one voice (festvox-ru, a man's unit selection) is a 240 MB download for twelve lines.
    static const std::vector<Voice> voices{
        // Ona, a Catalan woman, HMM-based like the English voice, at the same unhurried pace.
        {"ca",
         "festvox-ca-ona-hts",
         {"(voice_upc_ca_ona_hts)",
          "(set! hts_engine_params (append hts_engine_params '((\"-r\" 0.9))))"},
         "ISO-8859-15"},
    };
    return voices;
}

} // namespace audiogen
