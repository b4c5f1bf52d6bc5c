// Writing decoded pixels as a Windows bitmap file, the form a template keeps pictures in.
#pragma once

#include <string>

#include "report/core/render/canvas_types.h"

namespace report {

// The bytes of a bitmap file (bottom-up rows, 96 dots per inch) holding `image`'s pixels.
// Opaque pictures are written with 24 bits per pixel, which every reader takes. A picture with
// any transparency keeps its alpha in a 32-bit file (BITMAPV5HEADER, BI_BITFIELDS with an alpha
// mask); its wholly transparent pixels are stored white, so that a reader that drops the alpha
// shows them as the paper. An empty image, or one whose file would not fit 2 GB, gives an empty
// string.
std::string EncodeBitmapFile(const DecodedImage& image);

}  // namespace report
