#pragma once

#include <string>

namespace audiogen {

// The particle looks, by name (the manifest's source column), written as XML property lists
// in the particle-designer key format.
bool hasParticleLook(const std::string& look);
// Throws std::invalid_argument if the look is unknown.
std::string particleXml(const std::string& look, const std::string& textureFileName);

} // namespace audiogen
