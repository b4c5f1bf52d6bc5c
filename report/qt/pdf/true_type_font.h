// The outlines and metrics of one TrueType font as a PDF embeds it: read from the font's own
// tables, and written back as a subset that keeps only the glyphs a document shows.
//
// Units: font design units (UnitsPerEm to the em) unless said otherwise. Glyph numbers are the
// font's own; the subset keeps them, so that text can be written before the subset is known.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <cstdint>
#include <string>
#include <vector>

namespace report {

struct GlyphBox {
    int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // y upward; all 0 for a blank glyph
};

class TrueTypeFont {
  public:
    // Reads the tables of `raw`; IsValid tells whether it has TrueType outlines (glyf) at all.
    explicit TrueTypeFont(const QRawFont& raw);

    bool IsValid() const { return valid_; }
    int UnitsPerEm() const { return unitsPerEm_; }
    int GlyphCount() const { return glyphCount_; }
    int Advance(uint32_t glyph) const;
    GlyphBox Box(uint32_t glyph) const;
    // The font's box over all glyphs, ascender and descender (hhea), italic angle in degrees,
    // capital height (OS/2, else the ascender), weight class (400 regular, 700 bold).
    GlyphBox FontBox() const { return fontBox_; }
    int Ascender() const { return ascender_; }
    int Descender() const { return descender_; }
    double ItalicAngle() const { return italicAngle_; }
    int CapHeight() const { return capHeight_; }
    int Weight() const { return weight_; }

    // A font program (a PDF FontFile2) with the glyphs of `used` (indexed by glyph, those
    // beyond the vector unused) and the glyphs they are composed of; glyph 0 always stays.
    std::string Subset(std::vector<bool> used) const;

  private:
    // The bytes of glyph `glyph` in glyf; empty for a blank or out-of-range glyph.
    std::pair<uint32_t, uint32_t> GlyphRange(uint32_t glyph) const;

    bool valid_ = false;
    QByteArray head_, hhea_, maxp_, hmtx_, loca_, glyf_, os2_;
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    int metricCount_ = 0;  // hhea numberOfHMetrics
    bool longOffsets_ = false;
    GlyphBox fontBox_;
    int ascender_ = 0;
    int descender_ = 0;
    double italicAngle_ = 0;
    int capHeight_ = 0;
    int weight_ = 400;
};

}  // namespace report
