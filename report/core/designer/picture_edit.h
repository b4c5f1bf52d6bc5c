// The picture editor's change: the graphic of the selected picture objects and how it sits in
// them (keep its aspect, centred).
//
// A template holds a bitmap, a metafile or an icon file. A picture file of another format that
// the decoder reads (PNG, JPEG) is stored as a bitmap file of the same pixels, its transparency
// kept (see EncodeBitmapFile).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "report/core/model/picture_view.h"

namespace report {

class DesignDocument;
class ImageDecoder;

// A converted picture has at most this many pixels (4096 x 4096): its bitmap then stays under
// 64 MB. Bitmaps, icons and metafiles are kept as they are.
inline constexpr size_t kMaxConvertedPixels = size_t{4096} * 4096;
// A picture file is read whole; a bigger one is refused before reading.
inline constexpr size_t kMaxPictureFileBytes = size_t{64} * 1024 * 1024;

// The picture that the bytes of a file give. A bitmap (BMP) and an icon (ICO) are kept byte for
// byte when `decoder` reads them; a placeable WMF or an EMF is kept when the engine's metafile
// player can show it; anything else the decoder reads becomes a bitmap. EngineError with the
// French message naming `fileName` (native path; Windows-1252 in the message) when the bytes
// are none of these, or a converted picture has more than kMaxConvertedPixels.
Picture PictureFromFileBytes(std::string_view bytes, const ImageDecoder& decoder,
                             const std::string& fileName);

// Reads the picture file at `path` (native) as PictureFromFileBytes does. FileOpenError when it
// cannot be read, EngineError when it is larger than kMaxPictureFileBytes.
Picture LoadPictureFile(const std::string& path, const ImageDecoder& decoder);

struct PictureSettings {
    Picture picture;  // kind None: no picture
    bool keepAspect = true;
    bool center = false;
    friend bool operator==(const PictureSettings&, const PictureSettings&) = default;
};

// What the editor opens on: the first selected picture object's; nothing when no picture
// object is selected.
std::optional<PictureSettings> SelectedPicture(const DesignDocument& document);

// Gives every selected picture object the picture and the two flags (its other flags stay) and
// commits one step. Returns whether anything changed.
bool ApplyPicture(DesignDocument& document, const PictureSettings& settings);

}  // namespace report
