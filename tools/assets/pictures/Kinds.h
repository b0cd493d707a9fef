#pragma once

#include "Manifest.h"

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

namespace picgen {

// What a drawing gets: a cleared canvas of the entry's size and the entry's options.
struct Canvas {
    cairo_t* cr;
    double w;
    double h;
    const Args& args;
};

using DrawFn = std::function<void(const Canvas&)>;

// Drawing kinds by the name the manifest uses.
class KindTable {
public:
    void add(const std::string& kind, DrawFn draw) { table_[kind] = std::move(draw); }
    bool has(const std::string& kind) const { return table_.count(kind) != 0; }
    const DrawFn& at(const std::string& kind) const { return table_.at(kind); }

private:
    std::map<std::string, DrawFn> table_;
};

// Every kind of the pack, registered once.
const KindTable& allKinds();

// Draws one entry onto a new surface the caller destroys. The flag "pressed" turns any kind into
// its pressed picture: the same drawing, a little darker and 4 points lower. Throws with a reason
// on bad options.
cairo_surface_t* renderEntry(const Entry& entry);

// Registration, one per file of drawings.
void addButtonKinds(KindTable& t);
void addFrontKinds(KindTable& t);
void addCharacterKinds(KindTable& t);
void addCleaningKinds(KindTable& t);
void addDesignKinds(KindTable& t);
void addCounterKinds(KindTable& t);
void addTileKinds(KindTable& t);
void addAnimalKinds(KindTable& t);
void addToolKinds(KindTable& t);
void addFlyKinds(KindTable& t);
void addParticleKinds(KindTable& t);
void addBackgroundKinds(KindTable& t);
void addHandKinds(KindTable& t);

} // namespace picgen
