// One TrueType font embedded in a PDF: a Type0 font over a CIDFontType2 whose CIDs are the
// font's glyph numbers (Identity-H, CIDToGIDMap Identity), with the widths of the glyphs shown
// and a ToUnicode map so that the text can be selected and searched. Text is written with it
// as the glyphs are shown; the font objects follow when the document ends, subset to them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/qt/pdf/pdf_object_writer.h"
#include "report/qt/pdf/true_type_font.h"

namespace report {

class PdfFont {
  public:
    // Reserves the number of the Type0 font, which pages refer to, in `writer` when the font
    // has TrueType outlines (Program().IsValid()); without, the font cannot be embedded.
    PdfFont(const QRawFont& raw, PdfObjectWriter& writer);

    const TrueTypeFont& Program() const { return program_; }
    int FontObject() const { return fontObject_; }
    // Notes that `glyph` is shown for the character `unicode` (0: none known).
    void Use(uint32_t glyph, char32_t unicode) {
        if (glyph < used_.size() && !used_[glyph]) MarkUsed(glyph, unicode);
    }
    // Writes the font's objects, subset to the glyphs used.
    void Write(PdfObjectWriter& writer) const;

  private:
    void MarkUsed(uint32_t glyph, char32_t unicode);

    TrueTypeFont program_;
    std::string postScriptName_;
    int fontObject_ = 0;
    std::vector<bool> used_;
    std::vector<char32_t> unicode_;  // by glyph
};

}  // namespace report
