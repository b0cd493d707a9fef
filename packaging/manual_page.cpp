// Writes the manual page tiptoe(6) from the game's option table:
//   tiptoe_manual_page VERSION DATE ASSET_DIR OUT_FILE
#include "engine/sdl/ManualPage.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: tiptoe_manual_page VERSION DATE ASSET_DIR OUT_FILE\n";
        return 2;
    }
    std::ofstream out(argv[4], std::ios::binary);
    out << engine::sdl::manualPage({argv[1], argv[2], argv[3]});
    out.close();
    if (!out) {
        std::cerr << "tiptoe_manual_page: cannot write " << argv[4] << "\n";
        return 1;
    }
    return 0;
}
