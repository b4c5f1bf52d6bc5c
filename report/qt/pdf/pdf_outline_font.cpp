#include "report/qt/pdf/pdf_outline_font.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

namespace {

void AppendPoint(std::string& out, const QPointF& point) {
    // glyph space is upward, Qt's paths downward
    AppendPdfNumber(out, std::round(point.x() * 10) / 10);
    out += ' ';
    AppendPdfNumber(out, std::round(-point.y() * 10) / 10);
    out += ' ';
}

void AppendHex(std::string& out, uint32_t value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xF];
}

}  // namespace

PdfOutlineFont::PdfOutlineFont(const QRawFont& raw, const std::array<uint32_t, 256>& glyphs,
                               PdfObjectWriter& writer)
    : raw_(raw), glyphs_(glyphs), fontObject_(writer.Reserve()) {
    raw_.setPixelSize(kUnits);
    QList<quint32> indexes;
    for (uint32_t glyph : glyphs_)
        indexes.push_back(glyph);
    const QList<QPointF> advances =
        raw_.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    for (int c = 0; c < 256 && c < advances.size(); ++c)
        widths_[c] = std::round(advances[c].x() * 10000) / 10000;
}

void PdfOutlineFont::Write(PdfObjectWriter& writer) const {
    int first = 256, last = -1;
    for (int c = 0; c < 256; ++c) {
        if (!used_[c]) continue;
        first = std::min(first, c);
        last = std::max(last, c);
    }
    if (last < 0) first = last = 32;  // a font no text used: one blank character
    const int toUnicode = writer.Reserve();
    std::string procs = "<<", differences = "[", widths = "[";
    QRectF box;
    for (int c = first; c <= last; ++c) {
        AppendPdfNumber(widths, used_[c] ? widths_[c] : 0);
        widths += ' ';
        if (!used_[c]) continue;
        const QPainterPath path = raw_.pathForGlyph(glyphs_[c]);
        const QRectF bounds = path.boundingRect();
        box |= bounds;
        // d1: the glyph takes the colour of the text
        std::string proc;
        AppendPdfNumber(proc, widths_[c]);
        proc += " 0 ";
        AppendPoint(proc, bounds.bottomLeft());
        AppendPoint(proc, bounds.topRight());
        proc += "d1\n";
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                AppendPoint(proc, e);
                proc += "m\n";
            } else if (e.isLineTo()) {
                AppendPoint(proc, e);
                proc += "l\n";
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                AppendPoint(proc, e);
                AppendPoint(proc, path.elementAt(i + 1));
                AppendPoint(proc, path.elementAt(i + 2));
                proc += "c\n";
                i += 2;
            }
        }
        proc += path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n";
        const int object = writer.Reserve();
        writer.WriteDeflatedStream(object, "", proc);
        std::string name = "c";
        AppendHex(name, static_cast<uint32_t>(c), 2);
        procs += '/' + name + ' ';
        AppendPdfReference(procs, object);
        AppendPdfInteger(differences, c);
        differences += '/' + name + ' ';
    }
    procs += ">>";
    differences += ']';
    widths += ']';

    std::string body = "<</Type/Font/Subtype/Type3/FontBBox[";
    for (double v : {box.left(), -box.bottom(), box.right(), -box.top()}) {
        AppendPdfNumber(body, std::round(v));
        body += ' ';
    }
    body += "]/FontMatrix[0.001 0 0 0.001 0 0]/CharProcs" + procs +
            "/Encoding<</Type/Encoding/Differences" + differences + ">>/FirstChar ";
    AppendPdfInteger(body, first);
    body += "/LastChar ";
    AppendPdfInteger(body, last);
    body += "/Widths" + widths + "/Resources<<>>/ToUnicode ";
    AppendPdfReference(body, toUnicode);
    body += ">>";
    writer.WriteObject(fontObject_, body);

    std::string cmap =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<00><FF>\nendcodespacerange\n";
    std::vector<int> mapped;
    for (int c = 0; c < 256; ++c)
        if (used_[c] && unicode_[c] != 0) mapped.push_back(c);
    // at most 100 entries a block
    for (size_t start = 0; start < mapped.size(); start += 100) {
        const size_t end = std::min(mapped.size(), start + 100);
        AppendPdfInteger(cmap, static_cast<int64_t>(end - start));
        cmap += " beginbfchar\n";
        for (size_t i = start; i < end; ++i) {
            cmap += '<';
            AppendHex(cmap, static_cast<uint32_t>(mapped[i]), 2);
            cmap += "><";
            AppendHex(cmap, unicode_[mapped[i]], 4);  // Windows-1252 stays in the first plane
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    writer.WriteDeflatedStream(toUnicode, "", cmap);
}

}  // namespace report
