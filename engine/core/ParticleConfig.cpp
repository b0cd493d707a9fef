/*
 * Turns an XML property list describing a particle effect into a ParticleConfig, from a file or
 * from text in memory. Both routes end in one parser, which checks the size and outer shape,
 * indexes the dictionary by key, then copies known keys over a config that starts with its
 * defaults. A broken document gives no config at all, while a missing or unusable value costs only
 * its own field, which keeps what it had. Numbers are held within limits before they are stored.
 * The emission rate comes last because its fallback is worked out from the pool size and lifespan
 * already read.
 */
#include "engine/core/ParticleConfig.h"

#include "engine/core/NumberText.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace engine {

namespace {

// Real descriptions are a few kilobytes; the embedded-texture variant stays well under this.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// Bounds every other number (points, degrees, points per second...), far beyond any real
// effect but small enough that the simulation never overflows a float.
constexpr double kMaxMagnitude = 1e6;
// A particle lives at least one tick.
constexpr double kMinLifespan = 1.0 / 60;

std::string numberText(double value) {
    // Stream formatting keeps six significant digits, so 1234567 is reported as 1.23457e+06; this
    // is for messages only.
    std::ostringstream text;
    text << value;
    return text.str();
}

class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    void report(const std::string& message) const {
        std::cerr << "particles: " << source_ << ": " << message << '\n';
    }

    // Maps each <key> to the element that follows it.
    void index(const tinyxml2::XMLElement* dict) {
        // Keys and values are siblings in turn, so the last key seen waits for the next element
        // that isn't a key. Of two keys in a row the second wins, and a value with no key before
        // it is skipped.
        const char* pendingKey = nullptr;
        for (const auto* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (std::string_view(e->Name()) == "key") {
                // An empty key becomes an empty string, not null, so the value after it is still
                // consumed and the pairing stays in step.
                pendingKey = e->GetText() ? e->GetText() : "";
            } else if (pendingKey) {
                // A repeated key overwrites the earlier one, so the last value counts.
                values_[pendingKey] = e;
                pendingKey = nullptr;
            }
        }
    }

    // The value of a <real> or <integer> key; nothing when it is absent, not a number, or not
    // finite.
    std::optional<double> number(const std::string& key) const {
        auto it = values_.find(key);
        // Absence is normal and passes silently; only values that are present but unusable are
        // reported.
        if (it == values_.end())
            return std::nullopt;
        std::string_view type = it->second->Name();
        if (type != "real" && type != "integer") {
            report(key + " is a <" + std::string(type) + ">, not a number; ignored");
            return std::nullopt;
        }
        std::string_view text = it->second->GetText() ? it->second->GetText() : "";
        // parseDecimal refuses surrounding space, which hand-edited XML may contain. The cast
        // matters because isspace is undefined for negative char values.
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.remove_suffix(1);
        // parseDecimal also refuses a leading plus, so one is dropped here; "++5" still fails.
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        std::optional<double> value = parseDecimal(text);
        if (!value)
            report(key + " = \"" + std::string(text) + "\" is not a usable number; ignored");
        return value;
    }

    std::optional<std::string> string(const std::string& key) const {
        auto it = values_.find(key);
        if (it == values_.end())
            return std::nullopt;
        if (std::string_view(it->second->Name()) != "string") {
            report(key + " is not a <string>; ignored");
            return std::nullopt;
        }
        // An element with no text gives an empty string, which callers can tell apart from an
        // absent key.
        return it->second->GetText() ? it->second->GetText() : "";
    }

    // Reads key into field, clamped to [lo, hi]; a value that needed clamping is reported.
    void read(const std::string& key, float& field, double lo, double hi) const {
        std::optional<double> value = number(key);
        // The field is left alone, so whatever it held before the call serves as the default.
        if (!value)
            return;
        // Clamped and compared as doubles, before narrowing to float, so rounding alone never
        // triggers the message. A red of 1.5, for instance, is reported and stored as 1.
        double clamped = std::clamp(*value, lo, hi);
        if (clamped != *value)
            report(key + " = " + numberText(*value) + " out of range; using " +
                   numberText(clamped));
        field = static_cast<float>(clamped);
    }

    void readSigned(const std::string& key, float& field) const {
        read(key, field, -kMaxMagnitude, kMaxMagnitude);
    }

    // A variance spreads both ways, so its sign means nothing.
    void readVariance(const std::string& key, float& field, double hi = kMaxMagnitude) const {
        std::optional<double> value = number(key);
        if (!value)
            return;
        // A variance of -10 is stored as 10. Unlike read, this caps at the limit without a
        // message.
        field = static_cast<float>(std::min(std::abs(*value), hi));
    }

    void readColor(const std::string& prefix, Color4F& color) const {
        // Each channel is read separately, so a missing or bad one keeps its own default while the
        // others are still taken.
        read(prefix + "Red", color.r, 0, 1);
        read(prefix + "Green", color.g, 0, 1);
        read(prefix + "Blue", color.b, 0, 1);
        read(prefix + "Alpha", color.a, 0, 1);
    }

private:
    std::string source_;
    // Borrows elements owned by the XML document, so lookups are valid only while that document
    // lives.
    std::map<std::string, const tinyxml2::XMLElement*, std::less<>> values_;
};

std::optional<ParticleConfig> parse(const std::string& xmlText, const std::string& source) {
    Reader reader(source);
    // Text handed over in memory has had no file size check, so the limit is applied here as well.
    if (xmlText.size() > kMaxFileBytes) {
        reader.report("description too large (" + std::to_string(xmlText.size()) + " bytes)");
        return std::nullopt;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xmlText.data(), xmlText.size()) != tinyxml2::XML_SUCCESS) {
        reader.report(std::string("not valid XML: ") + doc.ErrorStr());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* dict = root ? root->FirstChildElement() : nullptr;
    // The null tests come before the names are read. Only the first element inside the root is
    // considered as the dictionary.
    if (!root || std::string_view(root->Name()) != "plist" || !dict ||
        std::string_view(dict->Name()) != "dict") {
        reader.report("not a property list holding a dictionary");
        return std::nullopt;
    }
    reader.index(dict);

    ParticleConfig c;
    if (std::optional<double> count = reader.number("maxParticles")) {
        // Limiting the value while it is still a double keeps the conversion to int in range;
        // after that, fractions round to the nearest whole, so 12.6 gives 13.
        double clamped = std::clamp(*count, 0.0, double(kMaxParticles));
        if (clamped != *count)
            reader.report("maxParticles = " + numberText(*count) + " out of range; using " +
                          numberText(clamped));
        c.maxParticles = static_cast<int>(std::lround(clamped));
    }
    // Any negative duration collapses to exactly -1, so -7.5 and -1 mean the same; zero stays
    // zero.
    if (std::optional<double> duration = reader.number("duration"))
        c.duration = *duration < 0 ? -1.0f : static_cast<float>(std::min(*duration, kMaxMagnitude));
    // The lower limit is above zero, which keeps a lifespan read here from making the rate
    // division below divide by zero.
    reader.read("particleLifespan", c.lifespan, kMinLifespan, kMaxLifespan);
    reader.readVariance("particleLifespanVariance", c.lifespanVariance, kMaxLifespan);

    reader.readSigned("angle", c.angle);
    reader.readVariance("angleVariance", c.angleVariance);
    reader.readSigned("speed", c.speed);
    reader.readVariance("speedVariance", c.speedVariance);
    reader.readSigned("gravityx", c.gravity.x);
    reader.readSigned("gravityy", c.gravity.y);
    reader.readSigned("radialAcceleration", c.radialAcceleration);
    reader.readVariance("radialAccelVariance", c.radialAccelVariance);
    reader.readSigned("tangentialAcceleration", c.tangentialAcceleration);
    reader.readVariance("tangentialAccelVariance", c.tangentialAccelVariance);
    reader.readVariance("sourcePositionVariancex", c.sourcePositionVariance.x);
    reader.readVariance("sourcePositionVariancey", c.sourcePositionVariance.y);

    reader.read("startParticleSize", c.startSize, 0, kMaxParticleSize);
    reader.readVariance("startParticleSizeVariance", c.startSizeVariance, kMaxParticleSize);
    // -1 is the designer's "same as the start size"; any other negative size is empty.
    if (std::optional<double> finish = reader.number("finishParticleSize"); finish && *finish != -1)
        reader.read("finishParticleSize", c.finishSize, 0, kMaxParticleSize);
    reader.readVariance("finishParticleSizeVariance", c.finishSizeVariance, kMaxParticleSize);

    reader.readSigned("rotationStart", c.rotationStart);
    reader.readVariance("rotationStartVariance", c.rotationStartVariance);
    reader.readSigned("rotationEnd", c.rotationEnd);
    reader.readVariance("rotationEndVariance", c.rotationEndVariance);

    reader.readColor("startColor", c.startColor);
    reader.readColor("startColorVariance", c.startColorVariance);
    reader.readColor("finishColor", c.finishColor);
    reader.readColor("finishColorVariance", c.finishColorVariance);

    if (std::optional<double> blend = reader.number("blendFuncDestination"))
        c.additiveBlend = *blend == 1;
    // Only the name is stored; no texture is opened here.
    if (std::optional<std::string> texture = reader.string("textureFileName"))
        c.textureFileName = *texture;

    // Without a rate the emitter keeps its pool full: one particle per lifespan each.
    c.emissionRate = static_cast<float>(c.maxParticles) / c.lifespan;
    // A rate in the description replaces the derived one. Without it, 100 particles living 2
    // seconds give 50 per second.
    reader.read("emissionRate", c.emissionRate, 0, kMaxEmissionRate);
    // The derived rate hasn't been through read's limits, and short lives push it up: 60 particles
    // at 1/60 second give 3600 per second.
    c.emissionRate = std::min(c.emissionRate, kMaxEmissionRate);
    return c;
}

} // namespace

std::optional<ParticleConfig> loadParticleConfig(const std::string& path) {
    std::error_code ec;
    // The error-code form reports trouble through its result instead of throwing. A directory
    // fails this test too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::cerr << "particles: " << path << ": missing\n";
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is never loaded into memory.
    if (ec || size > kMaxFileBytes) {
        std::cerr << "particles: " << path << ": unreadable or too large\n";
        return std::nullopt;
    }
    // Binary mode passes the bytes on unchanged. If the file can't be opened or is empty, the text
    // is empty and the XML parser rejects it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

std::optional<ParticleConfig> parseParticleConfig(const std::string& xmlText) {
    // There is no path to name, so messages carry this fixed label instead.
    return parse(xmlText, "description");
}

} // namespace engine
