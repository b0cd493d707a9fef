/*
 * Turns a manifest entry into a cairo surface by looking up its kind in a table of drawing
 * functions. renderEntry gets the plain picture from drawPlain and, for a pressed entry, composes
 * a second surface from it. The table is built on the first allKinds call and only read
 * afterwards, so drawing threads can share it without a lock.
 */
#include "Kinds.h"

#include <stdexcept>

namespace picgen {

namespace {

// A kind registered twice keeps the later drawing, so the order of these calls matters if names
// ever clash.
KindTable buildTable() {
    KindTable t;
    addButtonKinds(t);
    addFrontKinds(t);
    addCharacterKinds(t);
    addCleaningKinds(t);
    addDesignKinds(t);
    addCounterKinds(t);
    addTileKinds(t);
    addAnimalKinds(t);
    addToolKinds(t);
    addFlyKinds(t);
    addParticleKinds(t);
    addBackgroundKinds(t);
    addHandKinds(t);
    return t;
}

cairo_surface_t* drawPlain(const Entry& e) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(s);
    try {
        allKinds().at(e.kind)(Canvas{cr, double(e.width), double(e.height), e.args});
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        throw;
    }
    // Cairo does not throw: an error sticks to the context, so one check after the drawing covers
    // all of its calls. It has to be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
    }
    cairo_surface_flush(s);
    return s;
}

} // namespace

const KindTable& allKinds() {
    static const KindTable table = buildTable();
    return table;
}

cairo_surface_t* renderEntry(const Entry& e) {
    cairo_surface_t* plain = drawPlain(e);
    if (!e.args.flag("pressed"))
        return plain;
    // Buttons keep their bottom 4 points free, so the lowered copy still fits.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(s);
    // The top 4 rows stay transparent and the bottom 4 fall off the surface.
    cairo_set_source_surface(cr, plain, 0, 4);
    cairo_paint(cr);
    // Darken on top of what is there without changing its outline (ATOP keeps the alpha).
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.15, 0.22);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(plain);
    cairo_surface_flush(s);
    return s;
}

} // namespace picgen
