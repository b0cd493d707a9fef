/*
 * Turns a named particle look into the text of an XML property list. The looks sit in one constant
 * table that is built on first use and only read afterwards. particleXml finds the entry, flattens
 * it into an ordered list of key and number pairs, adds four keys for each colour and prints the
 * list. The texture name is the only text value, so it is escaped and added on its own at the end.
 * hasParticleLook asks the same table, so a name it accepts is also known to particleXml.
 */
#include "Particles.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace audiogen {

namespace {

struct Rgba {
    double r, g, b, a;
};

// Units: points, seconds, degrees (0 = right, counter-clockwise); y points up.
struct Look {
    // Room for the particles alive at once. A burst needs emissionRate times duration: sparkle
    // makes 260 * 0.3 = 78 and has 80. An endless look needs about emissionRate times lifespan:
    // confetti holds 110 * 2.6 = 286 and has 300. Raise this along with the rate or the lifespan,
    // or the cap holds emission back.
    double maxParticles;
    double duration; // -1: until stopped
    double emissionRate;
    // The variance is below the lifespan in each look, so no life comes out zero or negative:
    // trail runs from 0.35 to 0.55 s.
    double lifespan, lifespanVariance;
    // A variance of 180 covers the full circle, whatever the base angle. Confetti has 270 with 25,
    // so it leaves between 245 and 295, all downwards.
    double angle, angleVariance;
    double speed, speedVariance;
    // Negative y pulls down. Water rising at 200 under -520 turns after 200 / 520 = 0.38 s, about
    // 38 points up; that is inside its 0.65 s life, so the fall is seen.
    double gravityX, gravityY;
    // Negative values pull back towards the source. Match loses about 220 * 0.75 = 165 of its
    // speed of 340 over a life, so the ring slows down without turning back.
    double radialAccel, radialAccelVariance;
    double tangentialAccel, tangentialAccelVariance;
    double sourceVarianceX, sourceVarianceY;
    double startSize, startSizeVariance;
    double finishSize, finishSizeVariance;
    // The turn is spread over the particle's life, so a shorter lifespan spins faster: coin covers
    // 720 degrees in 0.7 s, a little over 1000 degrees a second.
    double rotationStart, rotationStartVariance;
    double rotationEnd, rotationEndVariance;
    // Base plus or minus variance stays within 0 to 1 for each channel of each look: match red is
    // 0.6 with 0.4, giving 0.2 to 1.0. Keep to this when changing either.
    Rgba startColor, startColorVariance;
    // Alpha ends at 0 except for water, which ends between 0.1 and 0.3; the others fade out fully
    // instead of vanishing at once.
    Rgba finishColor, finishColorVariance;
    bool additive; // glowing looks add light; the others are plain alpha blended
};

// The static local is built once, on the first call, and the language makes that safe when several
// threads arrive together. Nothing changes it later, so references into it stay valid until the
// program exits.
const std::map<std::string, Look>& looks() {
    static const std::map<std::string, Look> table = {
        // A burst of golden stars where a task is done; emission stops by itself.
        {"sparkle",
         {.maxParticles = 80,
          .duration = 0.3,
          .emissionRate = 260,
          .lifespan = 0.8,
          .lifespanVariance = 0.3,
          .angle = 90,
          .angleVariance = 180,
          .speed = 240,
          .speedVariance = 90,
          .gravityX = 0,
          .gravityY = -180,
          .radialAccel = 0,
          .radialAccelVariance = 0,
          .tangentialAccel = 0,
          .tangentialAccelVariance = 40,
          .sourceVarianceX = 10,
          .sourceVarianceY = 10,
          .startSize = 40,
          .startSizeVariance = 14,
          .finishSize = 8,
          .finishSizeVariance = 4,
          .rotationStart = 0,
          .rotationStartVariance = 90,
          .rotationEnd = 180,
          .rotationEndVariance = 90,
          .startColor = {1.0, 0.86, 0.35, 1.0},
          .startColorVariance = {0.0, 0.14, 0.3, 0.0},
          .finishColor = {1.0, 1.0, 0.9, 0.0},
          .finishColorVariance = {0, 0, 0, 0},
          .additive = true}},
        // Confetti raining over the whole screen from its centre point until stopped.
        {"confetti",
         {.maxParticles = 300,
          .duration = -1,
          .emissionRate = 110,
          .lifespan = 2.6,
          .lifespanVariance = 0.8,
          .angle = 270,
          .angleVariance = 25,
          .speed = 130,
          .speedVariance = 60,
          .gravityX = 0,
          .gravityY = -70,
          .radialAccel = 0,
          .radialAccelVariance = 0,
          .tangentialAccel = 0,
          .tangentialAccelVariance = 20,
          .sourceVarianceX = 560,
          .sourceVarianceY = 330,
          .startSize = 26,
          .startSizeVariance = 8,
          .finishSize = 22,
          .finishSizeVariance = 6,
          .rotationStart = 0,
          .rotationStartVariance = 180,
          .rotationEnd = 540,
          .rotationEndVariance = 360,
          .startColor = {0.7, 0.6, 0.6, 1.0},
          .startColorVariance = {0.3, 0.4, 0.4, 0.0},
          .finishColor = {0.7, 0.6, 0.6, 0.0},
          .finishColorVariance = {0.3, 0.4, 0.4, 0.0},
          .additive = false}},
        // A soft glowing trail that follows the finger while it is on.
        {"trail",
         {.maxParticles = 50,
          .duration = -1,
          .emissionRate = 90,
          .lifespan = 0.45,
          .lifespanVariance = 0.1,
          .angle = 90,
          .angleVariance = 180,
          .speed = 25,
          .speedVariance = 15,
          .gravityX = 0,
          .gravityY = 0,
          .radialAccel = 0,
          .radialAccelVariance = 0,
          .tangentialAccel = 0,
          .tangentialAccelVariance = 0,
          .sourceVarianceX = 4,
          .sourceVarianceY = 4,
          .startSize = 34,
          .startSizeVariance = 6,
          .finishSize = 4,
          .finishSizeVariance = 2,
          .rotationStart = 0,
          .rotationStartVariance = 0,
          .rotationEnd = 0,
          .rotationEndVariance = 0,
          .startColor = {0.55, 0.8, 1.0, 0.9},
          .startColorVariance = {0.1, 0.1, 0.0, 0.1},
          .finishColor = {1.0, 1.0, 1.0, 0.0},
          .finishColorVariance = {0, 0, 0, 0},
          .additive = true}},
        // Brown-grey dust puffing up from under the duster and spreading as it fades.
        {"dust",
         {.maxParticles = 60,
          .duration = -1,
          .emissionRate = 40,
          .lifespan = 0.9,
          .lifespanVariance = 0.3,
          .angle = 90,
          .angleVariance = 70,
          .speed = 45,
          .speedVariance = 20,
          .gravityX = 0,
          .gravityY = -25,
          .radialAccel = 0,
          .radialAccelVariance = 0,
          .tangentialAccel = 0,
          .tangentialAccelVariance = 10,
          .sourceVarianceX = 30,
          .sourceVarianceY = 8,
          .startSize = 26,
          .startSizeVariance = 8,
          .finishSize = 60,
          .finishSizeVariance = 14,
          .rotationStart = 0,
          .rotationStartVariance = 180,
          .rotationEnd = 90,
          .rotationEndVariance = 90,
          .startColor = {0.54, 0.42, 0.31, 0.75},
          .startColorVariance = {0.06, 0.05, 0.05, 0.1},
          .finishColor = {0.7, 0.62, 0.54, 0.0},
          .finishColorVariance = {0, 0, 0, 0},
          .additive = false}},
        // Water droplets flung up from the nozzle and falling back.
        {"water",
         {.maxParticles = 90,
          .duration = -1,
          .emissionRate = 110,
          .lifespan = 0.65,
          .lifespanVariance = 0.15,
          .angle = 90,
          .angleVariance = 45,
          .speed = 200,
          .speedVariance = 60,
          .gravityX = 0,
          .gravityY = -520,
          .radialAccel = 0,
          .radialAccelVariance = 0,
          .tangentialAccel = 0,
          .tangentialAccelVariance = 0,
          .sourceVarianceX = 14,
          .sourceVarianceY = 4,
          .startSize = 18,
          .startSizeVariance = 6,
          .finishSize = 8,
          .finishSizeVariance = 3,
          .rotationStart = 0,
          .rotationStartVariance = 0,
          .rotationEnd = 0,
          .rotationEndVariance = 0,
          .startColor = {0.5, 0.78, 0.94, 0.95},
          .startColorVariance = {0.05, 0.08, 0.05, 0.05},
          .finishColor = {0.75, 0.9, 1.0, 0.2},
          .finishColorVariance = {0, 0, 0, 0.1},
          .additive = false}},
        // Spinning gold coins bursting out of the coin counter.
        {"coin",
         {.maxParticles = 30,
          .duration = 0.2,
          .emissionRate = 150,
          .lifespan = 0.7,
          .lifespanVariance = 0.2,
          .angle = 270,
          .angleVariance = 80,
          .speed = 170,
          .speedVariance = 50,
          .gravityX = 0,
          .gravityY = -260,
          .radialAccel = 0,
          .radialAccelVariance = 0,
          .tangentialAccel = 0,
          .tangentialAccelVariance = 0,
          .sourceVarianceX = 6,
          .sourceVarianceY = 6,
          .startSize = 30,
          .startSizeVariance = 6,
          .finishSize = 14,
          .finishSizeVariance = 4,
          .rotationStart = 0,
          .rotationStartVariance = 180,
          .rotationEnd = 720,
          .rotationEndVariance = 180,
          .startColor = {1.0, 0.83, 0.3, 1.0},
          .startColorVariance = {0.0, 0.08, 0.1, 0.0},
          .finishColor = {1.0, 0.9, 0.5, 0.0},
          .finishColorVariance = {0, 0, 0, 0},
          .additive = false}},
        // A colourful ring flying outwards when an animal lands on its outline.
        {"match",
         {.maxParticles = 120,
          .duration = 0.15,
          .emissionRate = 800,
          .lifespan = 0.75,
          .lifespanVariance = 0.2,
          .angle = 90,
          .angleVariance = 180,
          .speed = 340,
          .speedVariance = 60,
          .gravityX = 0,
          .gravityY = 0,
          .radialAccel = -220,
          .radialAccelVariance = 60,
          .tangentialAccel = 60,
          .tangentialAccelVariance = 30,
          .sourceVarianceX = 20,
          .sourceVarianceY = 20,
          .startSize = 44,
          .startSizeVariance = 12,
          .finishSize = 0,
          .finishSizeVariance = 0,
          .rotationStart = 0,
          .rotationStartVariance = 180,
          .rotationEnd = 360,
          .rotationEndVariance = 180,
          .startColor = {0.6, 0.7, 0.8, 1.0},
          .startColorVariance = {0.4, 0.3, 0.2, 0.0},
          .finishColor = {1.0, 1.0, 1.0, 0.0},
          .finishColorVariance = {0, 0, 0, 0},
          .additive = true}},
    };
    return table;
}

// Four significant digits: 0.86 and 771 come out unchanged, but 12000 would become 1.2e+04, so
// keep table values below 10000. The decimal point follows the C locale, which writes a dot unless
// setlocale is called.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

// Works character by character, so the ampersand of an inserted entity is not escaped again.
// Quotes pass through, which is fine between tags but not inside an attribute.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The channel name goes after the whole prefix, so a variance key reads startColorVarianceRed.
void addColor(std::vector<std::pair<std::string, double>>& keys, const std::string& prefix,
              const Rgba& c) {
    keys.push_back({prefix + "Red", c.r});
    keys.push_back({prefix + "Green", c.g});
    keys.push_back({prefix + "Blue", c.b});
    keys.push_back({prefix + "Alpha", c.a});
}

} // namespace

bool hasParticleLook(const std::string& look) {
    return looks().contains(look);
}

std::string particleXml(const std::string& look, const std::string& textureFileName) {
    const auto it = looks().find(look);
    if (it == looks().end()) {
        throw std::invalid_argument("unknown particle look \"" + look + "\"");
    }
    // Refers to the entry inside the static table, so nothing is copied.
    const Look& l = it->second;
    // OpenGL's own numbers, since the file stores the factors as numbers. With source 1.0 at alpha
    // 0.25 over 0.8, adding gives 0.25 + 0.8, clipped to 1, while plain blending gives 0.25 + 0.75
    // * 0.8 = 0.85.
    constexpr int kGlSrcAlpha = 770, kGlOne = 1, kGlOneMinusSrcAlpha = 771;
    // A vector keeps the keys in this order, so the same look gives the same bytes; a key listed
    // twice would be written twice.
    std::vector<std::pair<std::string, double>> keys = {
        {"maxParticles", l.maxParticles},
        {"duration", l.duration},
        {"emitterType", 0},
        {"emissionRate", l.emissionRate},
        {"particleLifespan", l.lifespan},
        {"particleLifespanVariance", l.lifespanVariance},
        {"angle", l.angle},
        {"angleVariance", l.angleVariance},
        {"speed", l.speed},
        {"speedVariance", l.speedVariance},
        {"gravityx", l.gravityX},
        {"gravityy", l.gravityY},
        {"radialAcceleration", l.radialAccel},
        {"radialAccelVariance", l.radialAccelVariance},
        {"tangentialAcceleration", l.tangentialAccel},
        {"tangentialAccelVariance", l.tangentialAccelVariance},
        {"sourcePositionVariancex", l.sourceVarianceX},
        {"sourcePositionVariancey", l.sourceVarianceY},
        {"startParticleSize", l.startSize},
        {"startParticleSizeVariance", l.startSizeVariance},
        {"finishParticleSize", l.finishSize},
        {"finishParticleSizeVariance", l.finishSizeVariance},
        {"rotationStart", l.rotationStart},
        {"rotationStartVariance", l.rotationStartVariance},
        {"rotationEnd", l.rotationEnd},
        {"rotationEndVariance", l.rotationEndVariance},
        {"blendFuncSource", kGlSrcAlpha},
        {"blendFuncDestination", l.additive ? kGlOne : kGlOneMinusSrcAlpha},
    };
    addColor(keys, "startColor", l.startColor);
    addColor(keys, "startColorVariance", l.startColorVariance);
    addColor(keys, "finishColor", l.finishColor);
    addColor(keys, "finishColorVariance", l.finishColorVariance);

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    // Keys are plain literals and need no escaping.
    for (const auto& [key, value] : keys) {
        xml += "    <key>" + key + "</key>\n    <real>" + number(value) + "</real>\n";
    }
    xml += "    <key>textureFileName</key>\n    <string>" + escapeXml(textureFileName) +
           "</string>\n</dict>\n</plist>\n";
    return xml;
}

} // namespace audiogen
