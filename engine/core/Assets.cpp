/*
 * Turns the names the game uses into files under one root folder and remembers which of them
 * exist. hasLocal and localName choose between a language's copy and the plain name, while check
 * and reportMissing share known_, which decides whether a name counts as present, and the miss
 * counter. The picture index, the voice lines and the particle descriptions are loaded on first
 * request and then served from memory.
 */
#include "engine/core/Assets.h"

#include "engine/core/ImageInfo.h"
#include "engine/core/Trace.h"
#include "engine/core/Utf8.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace engine {

std::string Assets::fullPath(const std::string& name) const {
    return (root_ / name).string();
}

void Assets::setLanguage(const std::string& language) {
    language_ = language;
}

bool Assets::hasLocal(const std::string& name) {
    if (language_ == "en" || name.empty())
        return false;
    const std::string local = languageFolder(language_) + name;
    // Both answers are kept, so a file that arrives later is not seen until forgetLocal. The key
    // holds the language folder, so a change of language needs no clearing.
    auto it = local_.find(local);
    if (it == local_.end()) {
        std::error_code ec;
        it = local_.emplace(local, std::filesystem::is_regular_file(root_ / local, ec)).first;
    }
    return it->second;
}

std::string Assets::localName(const std::string& name) {
    return hasLocal(name) ? languageFolder(language_) + name : name;
}

bool Assets::check(const std::string& name) {
    auto it = known_.find(name);
    bool exists;
    if (it != known_.end()) {
        exists = it->second;
    } else {
        std::error_code ec;
        exists = !name.empty() && std::filesystem::is_regular_file(root_ / name, ec);
        known_.emplace(name, exists);
        if (!exists)
            trace_.record("missing", {{"file", name}});
    }
    // Counted on every call, while the trace entry is made only at the first lookup: three checks
    // of one absent file give three misses and one "missing" event.
    if (!exists)
        ++misses_;
    return exists;
}

void Assets::reportMissing(const std::string& name) {
    ++misses_;
    // Marks the name as absent even if check had found the file, so later checks of it fail. An
    // entry already false has been traced before and is only counted.
    auto [it, fresh] = known_.emplace(name, false);
    if (fresh || it->second) {
        it->second = false;
        trace_.record("missing", {{"file", name}});
    }
}

namespace {

// As every loader of the pack: only a regular file, and only up to a size no pack comes near (a
// FIFO would stall the start, a link to a device never end). Nothing when the file is not there
// or will not do, the latter said on stderr.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         const char* what) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (std::filesystem::exists(file, ec))
            std::cerr << what << ": " << file.string() << ": not a regular file\n";
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // Asks for one byte more than allowed, so a file that grew after its size was taken is still
    // refused: with a limit of 10, 11 bytes come in.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (ec || size > maxBytes || text.size() > maxBytes) {
        std::cerr << what << ": " << file.string() << ": unreadable or too large\n";
        return std::nullopt;
    }
    return text;
}

} // namespace

const PictureInfo* Assets::pictureInfo(const std::string& name) {
    if (!index_) {
        // Set before the file is read, so a pack without an index is searched for it only once.
        index_.emplace();
        if (auto text = readSmallFile(root_ / PictureIndex::kFileName, PictureIndex::kMaxFileBytes,
                                      "pictures")) {
            std::istringstream lines(*text);
            index_->read(lines);
            // Each picture a bad line leaves out is named once; drawn from its file alone, a
            // trimmed picture would stand in the wrong place.
            for (const PictureIndex::Rejected& r : index_->rejected()) {
                std::cerr << "pictures: " << PictureIndex::kFileName << " line " << r.line << " ("
                          << printable(r.name) << "): " << r.why << "; the line is skipped\n";
                reportMissing(r.name);
            }
        }
    }
    return index_->find(name);
}

const VoiceLines& Assets::voiceLines() {
    if (!voices_) {
        voices_.emplace();
        if (auto text =
                readSmallFile(root_ / VoiceLines::kFileName, VoiceLines::kMaxFileBytes, "voices")) {
            std::istringstream lines(*text);
            voices_->read(lines);
        } else {
            reportMissing(VoiceLines::kFileName);
        }
    }
    return *voices_;
}

std::optional<Size> Assets::pictureSize(const std::string& asked) {
    const std::string name = localName(asked);
    if (const PictureInfo* info = pictureInfo(name))
        return info->size;
    return readImageSize(fullPath(name));
}

const std::optional<ParticleConfig>& Assets::particleConfig(const std::string& name) {
    // A failed load is stored as an empty optional and not tried again. The returned reference
    // stays valid as others are added, since unordered_map does not move its elements.
    auto it = particles_.find(name);
    if (it == particles_.end())
        it = particles_.emplace(name, loadParticleConfig(fullPath(name))).first;
    return it->second;
}

} // namespace engine
