#pragma once

#include <cstdint>
#include <istream>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The pack's list of its spoken lines ("voice_lines.txt"), written by the sound generator from
// the rows of its manifest that are voices: one name a line, as the game asks for the sound
// ("m_name.mp3", "miniGame/x.mp3"); blank lines and lines starting with '#' say nothing.
// The grown-ups' voice switch silences exactly these, so a voice added to the pack is covered
// without anyone remembering to list it in the code.
class VoiceLines {
public:
    static constexpr const char* kFileName = "voice_lines.txt";
    // A few hundred names at most; a bigger file is not one.
    static constexpr std::uintmax_t kMaxFileBytes = 256 << 10;

    void read(std::istream& in);
    bool contains(const std::string& file) const { return names_.contains(file); }
    const std::set<std::string>& names() const { return names_; }

    // The whole file, as the sound generator writes it.
    static std::string text(const std::vector<std::string>& names);

private:
    std::set<std::string> names_;
};

} // namespace engine
