#pragma once

#include "Signal.h"

#include <string>

namespace audiogen {

// The perceived level of a sound in LUFS (ITU-R BS.1770 K-weighted loudness, through
// libebur128), taken over the part that sounds: near-silence at either end is left out, so an
// encoder's padding or a quiet tail does not pull a short sound down. A sound of at least one
// 400 ms block gets the gated integrated loudness of EBU R128; a shorter one (a click, a tap)
// the K-weighted loudness of its whole length, so it is heard as loud as a word. A silent
// sound is -inf.
double loudness(const Signal& s);

// The highest sample as dBFS (-inf for silence).
double peakDb(const Signal& s);

// Scales the sound to `lufs`. Where that would push a sample above `ceilingDb` dBFS, a
// look-ahead limiter holds the peak back smoothly instead of clipping; the small loudness it
// costs is made up again, in a few rounds.
void levelTo(Signal& s, double lufs, double ceilingDb);

} // namespace audiogen
