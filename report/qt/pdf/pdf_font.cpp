#include "report/qt/pdf/pdf_font.h"

#include <cstdio>
#include <functional>

namespace report {

namespace {

// A PostScript name: printable ASCII without the delimiters a PDF name would have to escape.
std::string PostScriptName(const QRawFont& raw) {
    std::string name;
    const QString full = raw.familyName() + "-" + raw.styleName();
    for (QChar c : full) {
        const char16_t u = c.unicode();
        if (u > 32 && u < 127 && QStringLiteral("()<>[]{}/%#").indexOf(c) < 0)
            name.push_back(static_cast<char>(u));
    }
    return name.empty() ? std::string("Font") : name;
}

void AppendHex4(std::string& out, uint32_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(kDigits[(value >> shift) & 0xF]);
}

// UTF-16 of one character, as hex.
void AppendUtf16Hex(std::string& out, char32_t c) {
    if (c < 0x10000) {
        AppendHex4(out, c);
        return;
    }
    c -= 0x10000;
    AppendHex4(out, 0xD800 + (c >> 10));
    AppendHex4(out, 0xDC00 + (c & 0x3FF));
}

}  // namespace

PdfFont::PdfFont(const QRawFont& raw, PdfObjectWriter& writer)
    : program_(raw), postScriptName_(PostScriptName(raw)) {
    if (program_.IsValid()) fontObject_ = writer.Reserve();
    used_.resize(static_cast<size_t>(program_.GlyphCount()), false);
    unicode_.resize(used_.size(), 0);
}

void PdfFont::MarkUsed(uint32_t glyph, char32_t unicode) {
    used_[glyph] = true;
    unicode_[glyph] = unicode;
}

void PdfFont::Write(PdfObjectWriter& writer) const {
    const int descendant = writer.Reserve();
    const int descriptor = writer.Reserve();
    const int fontFile = writer.Reserve();
    const int toUnicode = writer.Reserve();
    const TrueTypeFont& p = program_;
    const double scale = 1000.0 / p.UnitsPerEm();

    // a subset's name starts with six capitals of its own, from the glyphs it keeps
    size_t hash = std::hash<std::string>{}(postScriptName_);
    for (size_t g = 0; g < used_.size(); ++g)
        if (used_[g]) hash = hash * 31 + g;
    std::string name;
    for (int i = 0; i < 6; ++i, hash /= 26)
        name.push_back(static_cast<char>('A' + hash % 26));
    name += "+" + postScriptName_;

    std::string body =
        "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[";
    AppendPdfReference(body, descendant);
    body += "]/ToUnicode ";
    AppendPdfReference(body, toUnicode);
    body += ">>";
    writer.WriteObject(fontObject_, body);

    body = "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
           "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
    AppendPdfReference(body, descriptor);
    body += "/CIDToGIDMap/Identity/DW 0/W[";
    // runs of consecutive glyphs share one array
    size_t g = 0;
    while (g < used_.size()) {
        if (!used_[g]) {
            ++g;
            continue;
        }
        AppendPdfInteger(body, static_cast<int64_t>(g));
        body += '[';
        bool first = true;
        for (; g < used_.size() && used_[g]; ++g) {
            if (!first) body += ' ';
            first = false;
            AppendPdfNumber(body, p.Advance(static_cast<uint32_t>(g)) * scale);
        }
        body += ']';
    }
    body += "]>>";
    writer.WriteObject(descendant, body);

    const GlyphBox box = p.FontBox();
    // symbolic: the glyphs are named by number, not by a standard encoding
    const bool italic = p.ItalicAngle() != 0;
    body = "<</Type/FontDescriptor/FontName/" + name + "/Flags ";
    AppendPdfInteger(body, 4 + (italic ? 64 : 0));
    body += "/FontBBox[";
    for (int v : {box.xMin, box.yMin, box.xMax, box.yMax}) {
        AppendPdfNumber(body, v * scale);
        body += ' ';
    }
    body += "]/ItalicAngle ";
    AppendPdfNumber(body, p.ItalicAngle());
    body += "/Ascent ";
    AppendPdfNumber(body, p.Ascender() * scale);
    body += "/Descent ";
    AppendPdfNumber(body, p.Descender() * scale);
    body += "/CapHeight ";
    AppendPdfNumber(body, p.CapHeight() * scale);
    body += "/StemV ";
    AppendPdfInteger(body, p.Weight() >= 600 ? 120 : 80);
    body += "/FontFile2 ";
    AppendPdfReference(body, fontFile);
    body += ">>";
    writer.WriteObject(descriptor, body);

    const std::string program = p.Subset(used_);
    std::string entries = "/Length1 ";
    AppendPdfInteger(entries, static_cast<int64_t>(program.size()));
    writer.WriteDeflatedStream(fontFile, entries, program);

    std::string cmap =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    std::vector<uint32_t> mapped;
    for (size_t glyph = 0; glyph < used_.size(); ++glyph)
        if (used_[glyph] && unicode_[glyph] != 0) mapped.push_back(static_cast<uint32_t>(glyph));
    for (size_t start = 0; start < mapped.size(); start += 100) {
        const size_t end = std::min(mapped.size(), start + 100);
        AppendPdfInteger(cmap, static_cast<int64_t>(end - start));
        cmap += " beginbfchar\n";
        for (size_t i = start; i < end; ++i) {
            cmap += '<';
            AppendHex4(cmap, mapped[i]);
            cmap += "><";
            AppendUtf16Hex(cmap, unicode_[mapped[i]]);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    writer.WriteDeflatedStream(toUnicode, "", cmap);
}

}  // namespace report
