#include "report/core/render/bitmap_file.h"

#include <cstdint>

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

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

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

    std::string out;
    out.reserve(offset + imageBytes);
    out += "BM";
    Put32(out, offset + imageBytes);
    Put32(out, 0);
    Put32(out, offset);

    Put32(out, headerSize);
    Put32(out, static_cast<uint32_t>(image.width));
    Put32(out, static_cast<uint32_t>(image.height));  // positive: bottom-up rows
    Put16(out, 1);
    Put16(out, bytesPerPixel * 8);
    Put32(out, alpha ? kBiBitfields : kBiRgb);
    Put32(out, imageBytes);
    Put32(out, static_cast<uint32_t>(kPixelsPerMetre));
    Put32(out, static_cast<uint32_t>(kPixelsPerMetre));
    Put32(out, 0);  // colours used
    Put32(out, 0);  // important colours
    if (alpha) {
        for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            Put32(out, mask);
        Put32(out, kSrgb);
        out.append(36 + 12, '\0');  // end points and gammas, unused with sRGB
        Put32(out, kImagesIntent);
        Put32(out, 0);  // profile offset
        Put32(out, 0);  // profile size
        Put32(out, 0);  // reserved
    }

    for (int32_t y = image.height - 1; y >= 0; --y) {
        const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
        const size_t start = out.size();
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t pixel = row[x];
            if (alpha && (pixel >> 24) == 0) pixel = 0x00FFFFFF;
            out += static_cast<char>(pixel & 0xFF);
            out += static_cast<char>((pixel >> 8) & 0xFF);
            out += static_cast<char>((pixel >> 16) & 0xFF);
            if (alpha) out += static_cast<char>(pixel >> 24);
        }
        out.append(rowBytes - (out.size() - start), '\0');
    }
    return out;
}

}  // namespace report
