#pragma once

#include "engine/core/Catalog.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

// The words a person reads, in the language of the run. The game writes its sentences in
// English and asks for them here; English, and any sentence the catalog lacks, comes back as
// written. Sentences the catalog lacked are kept, so tests can ask for none.
class Words {
public:
    // Speaks English again: every sentence as written.
    void useEnglish();
    // Speaks `language` with the words of its catalog.
    void use(std::string language, Catalog catalog);

    const std::string& language() const { return language_; }
    std::string operator()(const std::string& english);
    // The sentence with its {1}, {2}, ... filled in with values.
    std::string operator()(const std::string& english, const std::vector<std::string>& values);
    const std::set<std::string>& missing() const { return missing_; }

private:
    std::string language_ = "en";
    Catalog catalog_;
    std::set<std::string> missing_;
};

} // namespace engine
