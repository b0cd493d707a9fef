// Lays screenshots out on one page, each scaled down with its name under it:
//
//     contact_sheet OUT.png COLUMNS SHOT.png NAME [SHOT.png NAME ...]
//
// Used to make the contact sheet of the whole route (docs/contact-sheet.png).
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kScale = 0.25; // of the 1096 x 640 screen
// One screen at kScale: 1096 x 0.25 = 274 and 640 x 0.25 = 160.
constexpr int kThumbW = 274, kThumbH = 160;
constexpr int kGap = 8, kLabelH = 22;

struct Shot {
    std::string file, name;
};

} // namespace

// Exits 2 on bad arguments, 1 when a picture could not be read or the sheet not written, and 0
// otherwise.
int main(int argc, char** argv) {
    // After the program name, OUT and COLUMNS, the rest must come in pairs, with at least one
    // pair.
    if (argc < 5 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS SHOT.png NAME [...]\n");
        return 2;
    }
    const std::string out = argv[1];
    const int columns = std::atoi(argv[2]);
    // atoi gives 0 for text that is no number, which stops here before columns is used as a
    // divisor.
    if (columns < 1) {
        std::fprintf(stderr, "contact_sheet: COLUMNS must be at least 1\n");
        return 2;
    }
    std::vector<Shot> shots;
    for (int i = 3; i + 1 < argc; i += 2)
        shots.push_back({argv[i], argv[i + 1]});

    const int n = static_cast<int>(shots.size());
    // Rounds up, so 7 shots in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (n + columns - 1) / columns;
    const int width = kGap + columns * (kThumbW + kGap);
    const int height = kGap + rows * (kThumbH + kLabelH + kGap);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);

    int status = 0;
    for (int i = 0; i < n; ++i) {
        // With 3 columns, shot 4 (counted from 0) is in column 1 of row 1, at x = 8 + 282 = 290
        // and y = 8 + 190 = 198.
        const double x = kGap + (i % columns) * (kThumbW + kGap);
        const double y = kGap + (i / columns) * (kThumbH + kLabelH + kGap);
        cairo_surface_t* shot = cairo_image_surface_create_from_png(shots[i].file.c_str());
        // cairo reports a failed load through the surface's status, not a null pointer. The cell
        // then stays empty but keeps its label, and the remaining shots are still drawn.
        if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "contact_sheet: cannot read %s\n", shots[i].file.c_str());
            status = 1;
        } else {
            // The restore below undoes the shift and scale, which would otherwise also apply to
            // the label and the later cells.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, kScale, kScale);
            cairo_set_source_surface(cr, shot, 0, 0);
            // The filter belongs to the current source pattern, so it has to be set after the
            // source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(shot);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, x + 2, y + kThumbH + 16);
        cairo_show_text(cr, (std::to_string(i + 1) + ". " + shots[i].name).c_str());
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet, out.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", out.c_str());
        status = 1;
    }
    cairo_surface_destroy(sheet);
    // Let go of cairo's and fontconfig's caches, so a leak checker sees nothing left.
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, since cairo's font caches may still hold fontconfig objects.
    FcFini();
    return status;
}
