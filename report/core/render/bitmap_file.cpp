#include "report/core/render/bitmap_file.h"

#include <cstdint>

#include "report/core/base/engine_stream.h"

namespace report {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kV5HeaderSize = 124;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr int32_t kPixelsPerMetre = 3780;  // 96 dots per inch
constexpr uint32_t kSrgb = 0x73524742;     // 'sRGB'
constexpr uint32_t kImagesIntent = 4;      // LCS_GM_IMAGES
constexpr uint64_t kLargestImageBytes = 0x7FFFFFFF - 1024;

bool HasTransparency(const DecodedImage& image) {
    for (uint32_t pixel : image.pixels)
        if ((pixel >> 24) != 0xFF) return true;
    return false;
}

}  // namespace

std::string EncodeBitmapFile(const DecodedImage& image) {
    if (image.IsEmpty() ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return {};
    const bool alpha = HasTransparency(image);
    const uint32_t bytesPerPixel = alpha ? 4 : 3;
    const uint64_t rowBytes64 = (static_cast<uint64_t>(image.width) * bytesPerPixel + 3) & ~3ull;
    // the file's sizes are 32-bit, and a template's picture ends at a 32-bit position
    if (rowBytes64 * static_cast<uint64_t>(image.height) > kLargestImageBytes) return {};
    const uint32_t rowBytes = static_cast<uint32_t>(rowBytes64);
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(image.height);
    const uint32_t headerSize = alpha ? kV5HeaderSize : kInfoHeaderSize;
    const uint32_t offset = kFileHeaderSize + headerSize;

    EngineStream out;
    out.Write("BM");
    WriteU32(out, offset + imageBytes);
    WriteU32(out, 0);
    WriteU32(out, offset);

    WriteU32(out, headerSize);
    WriteI32(out, image.width);
    WriteI32(out, image.height);  // positive: bottom-up rows
    WriteU16(out, 1);
    WriteU16(out, static_cast<uint16_t>(bytesPerPixel * 8));
    WriteU32(out, alpha ? kBiBitfields : kBiRgb);
    WriteU32(out, imageBytes);
    WriteI32(out, kPixelsPerMetre);
    WriteI32(out, kPixelsPerMetre);
    WriteU32(out, 0);  // colours used
    WriteU32(out, 0);  // important colours
    if (alpha) {
        for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            WriteU32(out, mask);
        WriteU32(out, kSrgb);
        out.Write(std::string(36 + 12, '\0'));  // end points and gammas, unused with sRGB
        WriteU32(out, kImagesIntent);
        WriteU32(out, 0);  // profile offset
        WriteU32(out, 0);  // profile size
        WriteU32(out, 0);  // reserved
    }

    std::string row(rowBytes, '\0');
    for (int32_t y = image.height - 1; y >= 0; --y) {
        const uint32_t* pixels = image.pixels.data() + static_cast<size_t>(y) * image.width;
        size_t at = 0;
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t pixel = pixels[x];
            if (alpha && (pixel >> 24) == 0) pixel = 0x00FFFFFF;
            row[at++] = static_cast<char>(pixel & 0xFF);
            row[at++] = static_cast<char>((pixel >> 8) & 0xFF);
            row[at++] = static_cast<char>((pixel >> 16) & 0xFF);
            if (alpha) row[at++] = static_cast<char>(pixel >> 24);
        }
        out.Write(row);
    }
    return out.TakeBytes();
}

}  // namespace report
