// A PDF document written page after page to a device: each page's content goes to the file
// when the page is added; fonts (subset to what the pages showed), the page tree and the
// shared resources follow at the end. Memory holds the fonts and a few numbers a page.
#pragma once

#include <QIODevice>
#include <QRawFont>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "report/core/render/canvas_types.h"
#include "report/qt/pdf/pdf_font.h"
#include "report/qt/pdf/pdf_object_writer.h"
#include "report/qt/pdf/pdf_outline_font.h"

namespace report {

class PdfDocument {
  public:
    // The device stays the caller's, open for writing, and must outlive the document.
    PdfDocument(QIODevice& device, std::string creator);
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // The font of the pages for `raw` (one per font file and face, whatever the size) and its
    // resource name (e.g. "F1"): TrueType outlines embedded as such, other outlines written
    // out for the characters of `glyphs` (the font's glyph for each Windows-1252 byte).
    struct FontResource {
        PdfFont* font = nullptr;            // TrueType
        PdfOutlineFont* outline = nullptr;  // else
        std::string name;
    };
    FontResource Font(const QRawFont& raw, const std::array<uint32_t, 256>& glyphs);
    // The resource name of an image XObject of `image` (0xAARRGGBB rows): written at once,
    // with a soft mask when some pixel is not opaque; an image shown again is written once.
    std::string Image(const DecodedImage& image);

    // A page of `widthPoints` x `heightPoints` (1/72 inch) whose content stream is `content`.
    // The content may select the graphics state /GS0: stroke adjustment on.
    void AddPage(double widthPoints, double heightPoints, std::string_view content);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Writes what remains. False when the device refused some bytes.
    bool Finish();

  private:
    PdfObjectWriter writer_;
    std::string creator_;
    int catalog_, pageTree_, resources_, info_;
    std::vector<int> pages_;
    // by family, style and the font's head table, which tells font files apart
    std::map<std::tuple<QString, QString, QByteArray>, FontResource> fonts_;
    std::vector<std::unique_ptr<PdfFont>> ownedFonts_;
    std::vector<std::unique_ptr<PdfOutlineFont>> outlineFonts_;
    // by the image's size and a digest of its pixels: the object number and resource name
    std::map<QByteArray, std::pair<int, std::string>> images_;
};

}  // namespace report
