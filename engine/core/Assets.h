#pragma once

#include "engine/core/ParticleConfig.h"
#include "engine/core/PictureIndex.h"
#include "engine/core/VoiceLines.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class Trace;

// The asset folder: turns the game's file names into full paths and counts the misses.
class Assets {
public:
    Assets(std::filesystem::path root, Trace& trace) : root_(std::move(root)), trace_(trace) {}

    const std::filesystem::path& root() const { return root_; }

    // Pictures and sounds with words in them are drawn or spoken again for each language,
    // under the same name in the language's folder of the pack ("lang/de/slevel_name.png").
    // (Inline: the asset generator writes the same folders without the rest of the engine.)
    static std::string languageFolder(const std::string& language) {
        return "lang/" + language + "/";
    }
    // Looks names up in this language's folder first; English has none.
    void setLanguage(const std::string& language);
    const std::string& language() const { return language_; }
    // The pack's name of the file that stands for `name` in the language: the language's own
    // when the pack has one, else `name` itself.
    std::string localName(const std::string& name);
    // True when the language's folder holds its own copy of `name`.
    bool hasLocal(const std::string& name);
    // A language's folder got its files after they were looked for (the page fetches a
    // language's pack when it is chosen): look again.
    void forgetLocal() { local_.clear(); }
    std::string fullPath(const std::string& name) const;
    // True when the file exists; a miss is counted and traced (once per name in the trace).
    bool check(const std::string& name);
    void reportMissing(const std::string& name);
    int misses() const { return misses_; }

    // What the pack's index says of a picture (read once, on first use); nothing for a name
    // the index does not list or a pack without one.
    const PictureInfo* pictureInfo(const std::string& name);
    // The size a picture has in the game, its trimmed margins included: from the index when
    // it lists the name (whether or not the file is there), else from the file's header.
    std::optional<Size> pictureSize(const std::string& name);
    // The pack's spoken lines (read once, on first use); a pack without the list counts it as
    // a miss and has none.
    const VoiceLines& voiceLines();
    // A particle description, read and parsed on first use only (scenes build the same few
    // again and again); nothing when the file is not a description that reads.
    const std::optional<ParticleConfig>& particleConfig(const std::string& name);

private:
    std::filesystem::path root_;
    Trace& trace_;
    std::string language_ = "en";
    std::unordered_map<std::string, bool> local_; // by language-folder name
    std::unordered_map<std::string, bool> known_;
    int misses_ = 0;
    std::optional<PictureIndex> index_;
    std::optional<VoiceLines> voices_;
    std::unordered_map<std::string, std::optional<ParticleConfig>> particles_;
};

} // namespace engine
