// A font whose glyphs are written as their outlines: a Type3 font for the 256 Windows-1252
// characters, for the fonts a PDF cannot embed as TrueType (OpenType with PostScript
// outlines, Type 1). Subset to the characters shown, with a ToUnicode map so that the text
// stays searchable. The font objects are written when the document ends.
#pragma once

#include <QRawFont>
#include <array>
#include <cstdint>

#include "report/qt/pdf/pdf_object_writer.h"

namespace report {

class PdfOutlineFont {
  public:
    // Glyph space units to the em (FontMatrix 1/1000).
    static constexpr double kUnits = 1000;

    // `glyphs`: the font's glyph for each character (0 for none). Reserves the font's object.
    PdfOutlineFont(const QRawFont& raw, const std::array<uint32_t, 256>& glyphs,
                   PdfObjectWriter& writer);

    int FontObject() const { return fontObject_; }
    // The advance of `code`, in glyph space units, as the font's Widths array states it.
    double Width(unsigned char code) const { return widths_[code]; }
    void Use(unsigned char code, char32_t unicode) {
        if (!used_[code]) used_[code] = true, unicode_[code] = unicode;
    }
    void Write(PdfObjectWriter& writer) const;

  private:
    QRawFont raw_;  // at kUnits pixels
    std::array<uint32_t, 256> glyphs_;
    std::array<double, 256> widths_{};
    std::array<bool, 256> used_{};
    std::array<char32_t, 256> unicode_{};
    int fontObject_;
};

}  // namespace report
