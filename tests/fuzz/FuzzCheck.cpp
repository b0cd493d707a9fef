#include "FuzzCheck.h"

#include <iostream>

QuietCerr::QuietCerr() {
    // A stream without a buffer drops what it is given; sanitizer reports write to the file
    // descriptor itself and still show.
    std::cerr.rdbuf(nullptr);
}
