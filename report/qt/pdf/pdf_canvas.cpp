#include "report/qt/pdf/pdf_canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "report/core/model/view.h"
#include "report/qt/font_mapping.h"
#include "report/qt/qt_text.h"

namespace report {

namespace {

constexpr int32_t kButtonFace = 0xF0F0F0;

// The colour to paint with; none for kNoColor.
std::optional<int32_t> PaintColor(int32_t color) {
    if (color == kNoColor) return std::nullopt;
    if ((static_cast<uint32_t>(color) & 0x80000000u) != 0) return kButtonFace;
    return color & 0xFFFFFF;
}

void AppendColor(std::string& out, int32_t color) {
    for (int shift : {0, 8, 16}) {
        AppendPdfNumber(out, ((color >> shift) & 0xFF) / 255.0);
        out += ' ';
    }
}

// The dash pattern of a pen style in pen widths, as Qt draws it.
std::vector<double> DashPattern(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return {4, 2};
        case PenStyle::Dot:
            return {1, 2};
        case PenStyle::DashDot:
            return {4, 2, 1, 2};
        case PenStyle::DashDotDot:
            return {4, 2, 1, 2, 1, 2};
        case PenStyle::Solid:
        case PenStyle::Clear:
            break;
    }
    return {};
}

// Slant of the oblique face Qt fakes from an upright one.
constexpr double kSyntheticSlant = 0.3;
// Qt thickens the stems of a face it fakes bold by about a 37th of the em, to their left.
constexpr double kSyntheticBoldDivisor = 37.5;

}  // namespace

PdfCanvas::PdfCanvas(PdfDocument& document, const QtFontMetrics& metrics)
    : document_(document), advances_(metrics) {}

void PdfCanvas::State::Merge(const State& later) {
    if (later.fill) fill = later.fill;
    if (later.stroke) stroke = later.stroke;
    if (later.lineWidth >= 0) lineWidth = later.lineWidth;
    if (later.dash) dash = later.dash;
    if (later.font != nullptr) font = later.font, fontSize = later.fontSize;
    if (later.charSpacing) charSpacing = later.charSpacing;
}

void PdfCanvas::BeginPage(QSizeF points) {
    page_ = points;
    content_.clear();
    text_.clear();
    lines_.clear();
    textBoxes_.Clear();
    lineBoxes_.Clear();
    state_ = State{};
    // device pixels, y downward, for all that follows
    const double scale = 72.0 / kResolution;
    AppendPdfNumber(content_, scale);
    content_ += " 0 0 ";
    AppendPdfNumber(content_, -scale);
    content_ += " 0 ";
    AppendPdfNumber(content_, points.height());
    // bevelled corners as Qt's pens have
    content_ += " cm /GS0 gs 2 j\n";
}

void PdfCanvas::EndPage() {
    FlushLines();
    FlushText();
    document_.AddPage(page_.width(), page_.height(), content_);
    content_.clear();
}

void PdfCanvas::SetFont(const CanvasFont& font) {
    // colour and rotation change neither glyphs nor advances
    const bool sameFace = font.name == font_.name && font.pixelHeight == font_.pixelHeight &&
                          font.style == font_.style;
    font_ = font;
    if (sameFace) return;
    currentAdvances_ = nullptr;
    currentGlyphs_ = nullptr;
}

const CharAdvances& PdfCanvas::Advances() {
    if (currentAdvances_ == nullptr) currentAdvances_ = &advances_.For(font_);
    return *currentAdvances_;
}

PdfCanvas::Glyphs& PdfCanvas::CurrentGlyphs() {
    if (currentGlyphs_ != nullptr) return *currentGlyphs_;
    auto key = std::make_tuple(font_.name, font_.pixelHeight, font_.style);
    auto found = glyphs_.find(key);
    if (found == glyphs_.end()) {
        auto glyphs = std::make_unique<Glyphs>();
        const QFont font = QtFontOf(font_);
        glyphs->raw = QRawFont::fromFont(font);
        if (glyphs->raw.isValid()) {
            // the size the advances were measured at, fractions included
            glyphs->size = std::max(1.0, font_.pixelHeight);
            glyphs->raw.setPixelSize(glyphs->size);
            QString characters;
            for (int c = 0; c < 256; ++c)
                characters += ToQString(std::string(1, static_cast<char>(c)));
            const QList<quint32> indexes = glyphs->raw.glyphIndexesForString(characters);
            for (int c = 0; c < 256 && c < indexes.size(); ++c) {
                glyphs->index[c] = indexes[c];
                glyphs->unicode[c] = characters[c].unicode();
            }
            glyphs->ascent = glyphs->raw.ascent();
            // the face's own weight and slant, which Qt's may not tell when it fakes them
            const QByteArray os2 = glyphs->raw.fontTable("OS/2");
            const auto u16 = [&os2](int at) {
                return at + 2 <= os2.size() ? (static_cast<unsigned char>(os2[at]) << 8) |
                                                  static_cast<unsigned char>(os2[at + 1])
                                            : 0;
            };
            const int weight = os2.size() >= 6 ? u16(4) : glyphs->raw.weight();
            const bool slanted = os2.size() >= 64 ? (u16(62) & 0x201) != 0
                                                  : glyphs->raw.style() != QFont::StyleNormal;
            glyphs->syntheticBold = font.bold() && weight < QFont::DemiBold;
            glyphs->syntheticItalic = font.italic() && !slanted;
            glyphs->pdf = document_.Font(glyphs->raw, glyphs->index);
            if (glyphs->pdf.font != nullptr) {
                const TrueTypeFont& program = glyphs->pdf.font->Program();
                for (int c = 0; c < 256; ++c) {
                    // the width as the font's W array states it, rounded as written there
                    const double thousandths = std::round(program.Advance(glyphs->index[c]) *
                                                          10000000.0 / program.UnitsPerEm()) /
                                               10000.0;
                    glyphs->width[c] = thousandths * glyphs->size / 1000.0;
                }
            } else {
                for (int c = 0; c < 256; ++c)
                    glyphs->width[c] = glyphs->pdf.outline->Width(static_cast<unsigned char>(c)) *
                                       glyphs->size / PdfOutlineFont::kUnits;
            }
        }
        found = glyphs_.emplace(std::move(key), std::move(glyphs)).first;
    }
    currentGlyphs_ = found->second.get();
    return *currentGlyphs_;
}

void PdfCanvas::Save() {
    content_ += "q\n";
    saved_ = state_;
}

void PdfCanvas::Restore() {
    content_ += "Q\n";
    state_ = saved_;
}

void PdfCanvas::SetFill(std::string& out, State& state, int32_t color) {
    if (state.fill == color) return;
    AppendColor(out, color);
    out += "rg\n";
    state.fill = color;
}

void PdfCanvas::SetStroke(std::string& out, State& state, int32_t color) {
    if (state.stroke == color) return;
    AppendColor(out, color);
    out += "RG\n";
    state.stroke = color;
}

void PdfCanvas::SetLineWidth(std::string& out, State& state, double width) {
    if (state.lineWidth == width) return;
    AppendPdfNumber(out, width);
    out += " w\n";
    state.lineWidth = width;
}

void PdfCanvas::SetLinePen(const Pen& pen) {
    const int32_t width = std::max(1, pen.width);
    SetLineWidth(content_, state_, width);
    const auto dash = std::make_pair(pen.style, width);
    if (state_.dash == dash) return;
    content_ += '[';
    for (double length : DashPattern(pen.style)) {
        AppendPdfNumber(content_, length * width);
        content_ += ' ';
    }
    content_ += "]0 d\n";
    state_.dash = dash;
}

void PdfCanvas::AppendRect(double left, double top, double width, double height) {
    AppendPdfNumber(content_, left);
    content_ += ' ';
    AppendPdfNumber(content_, top);
    content_ += ' ';
    AppendPdfNumber(content_, width);
    content_ += ' ';
    AppendPdfNumber(content_, height);
    content_ += " re ";
}

void PdfCanvas::FillBox(double left, double top, double width, double height, int32_t color) {
    SetFill(content_, state_, color);
    AppendRect(left, top, width, height);
    content_ += "f\n";
}

void PdfCanvas::FlushText() {
    if (text_.empty()) return;
    // the lines held back were drawn before this text, or lie apart from it
    FlushLines();
    content_ += "BT\n";
    content_ += text_;
    content_ += "ET\n";
    state_.Merge(textState_);
    text_.clear();
    textBoxes_.Clear();
}

void PdfCanvas::FlushLines() {
    if (lines_.empty()) return;
    SetLinePen(linesPen_);
    SetStroke(content_, state_, *PaintColor(linesPen_.color));
    // Stroked at once, lines that continue one another on one row or column paint as one:
    // the borders framed neighbours share, or put end to end, are written once.
    std::sort(lines_.begin(), lines_.end(),
              [](const Line& a, const Line& b) { return a.order < b.order; });
    const auto write = [this](const std::array<int32_t, 4>& line) {
        AppendPdfInteger(content_, line[0]);
        content_ += ' ';
        AppendPdfInteger(content_, line[1]);
        content_ += " m ";
        AppendPdfInteger(content_, line[2]);
        content_ += ' ';
        AppendPdfInteger(content_, line[3]);
        // stroked one by one: a viewer's stroke adjustment may pass over a path of many
        content_ += " l S\n";
    };
    std::array<int32_t, 4> current = lines_.front().ends;
    for (size_t i = 1; i < lines_.size(); ++i) {
        const std::array<int32_t, 4>& next = lines_[i].ends;
        const bool row = current[1] == current[3] && next[1] == next[3] && next[1] == current[1];
        const bool column = current[0] == current[2] && next[0] == next[2] &&
                            next[0] == current[0] && current[1] != current[3];
        if (row && next[0] <= current[2]) {
            current[2] = std::max(current[2], next[2]);
        } else if (column && next[1] <= current[3]) {
            current[3] = std::max(current[3], next[3]);
        } else if (next != current) {
            write(current);
            current = next;
        }
    }
    write(current);
    lines_.clear();
    lineBoxes_.Clear();
}

void PdfCanvas::FlushUnder(const QRectF& box) {
    if (!text_.empty() && textBoxes_.Intersects(box)) FlushText();
    if (!lines_.empty() && lineBoxes_.Intersects(box)) FlushLines();
}

namespace {

// A byte of a literal string, at `out`; returns the end. A carriage return would be read as a
// line feed.
inline char* WriteCode(char* out, uint32_t code) {
    const auto byte = static_cast<char>(code & 0xFF);
    if (byte == '(' || byte == ')' || byte == '\\') [[unlikely]] {
        *out++ = '\\';
    } else if (byte == '\r') [[unlikely]] {
        *out++ = '\\';
        *out++ = 'r';
        return out;
    }
    *out++ = byte;
    return out;
}

}  // namespace

void PdfCanvas::InkOf(Glyphs& glyphs, unsigned char byte) {
    const uint32_t glyph = glyphs.index[byte];
    if (glyphs.pdf.font != nullptr) {
        const TrueTypeFont& program = glyphs.pdf.font->Program();
        const double unit = glyphs.size / program.UnitsPerEm();
        const GlyphBox box = program.Box(glyph);
        glyphs.ink[byte] = {box.xMin * unit, -box.yMax * unit, box.xMax * unit, -box.yMin * unit};
    } else {
        const QRectF box = glyphs.raw.boundingRect(glyph);
        glyphs.ink[byte] = {box.left(), box.top(), box.right(), box.bottom()};
    }
    glyphs.inkKnown[byte] = true;
}

void PdfCanvas::DrawText(const TextOutput& output) {
    if (output.text.empty()) return;
    Glyphs& glyphs = CurrentGlyphs();
    if (glyphs.pdf.font == nullptr && glyphs.pdf.outline == nullptr) return;
    const IntRect& clip = output.clip;
    // nothing shows through an empty clip
    if (clip.right <= clip.left || clip.bottom <= clip.top) return;
    const CharAdvances& advances = Advances();
    const double size = glyphs.size;

    int spaces = 0;
    for (char c : output.text)
        spaces += c == ' ' ? 1 : 0;
    // The glyphs with the moves that bring the PDF's own advances to the measured positions
    // (spacing and justification included), and the box of their ink around the line.
    // written in place: a glyph takes 4 bytes at most, a move a number and two parentheses
    const size_t room = output.text.size() * (4 + kMaxPdfNumber + 2) + 2;
    if (run_.size() < room) run_.resize(room);
    char* run = run_.data();
    bool moved = false;
    double x = 0;       // where the next glyph goes, as measured
    double placed = 0;  // where the PDF puts it
    double inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    bool inked = false;
    bool inString = false;
    int spacesSeen = 0;
    const double spacing = CharacterSpacing();
    for (char c : output.text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!ShowsNoGlyph(byte)) {
            const double gap = x - placed;
            if (std::fabs(gap) > 0.001) {
                if (inString) *run++ = ')';
                inString = false;
                run = WritePdfNumber(run, -gap * 1000.0 / size);
                moved = true;
                placed = x;
            }
            if (!inString) *run++ = '(';
            inString = true;
            const uint32_t glyph = glyphs.index[byte];
            if (glyphs.pdf.font != nullptr) {
                run = WriteCode(run, glyph >> 8);
                run = WriteCode(run, glyph & 0xFF);
                glyphs.pdf.font->Use(glyph, glyphs.unicode[byte]);
            } else {
                // a character of its own in the outline font
                run = WriteCode(run, byte);
                glyphs.pdf.outline->Use(byte, glyphs.unicode[byte]);
            }
            placed += glyphs.width[byte] + spacing;
            if (!glyphs.inkKnown[byte]) InkOf(glyphs, byte);
            const std::array<double, 4>& ink = glyphs.ink[byte];
            if (ink[2] > ink[0]) {
                const double left = x + ink[0], right = x + ink[2];
                const double top = ink[1], bottom = ink[3];
                if (!inked) {
                    inkLeft = left, inkRight = right, inkTop = top, inkBottom = bottom;
                    inked = true;
                } else {
                    inkLeft = std::min(inkLeft, left), inkRight = std::max(inkRight, right);
                    inkTop = std::min(inkTop, top), inkBottom = std::max(inkBottom, bottom);
                }
            }
        }
        x += advances.advance[byte] + spacing;
        if (c == ' ' && spaces > 0 && output.justifyExtra != 0) {
            // whole pixels per space, the remainder to the first spaces
            ++spacesSeen;
            x +=
                output.justifyExtra / spaces + (spacesSeen <= output.justifyExtra % spaces ? 1 : 0);
        }
    }
    if (inString) *run++ = ')';
    runLength_ = static_cast<size_t>(run - run_.data());

    const std::optional<int32_t> groundColor =
        backgroundMode_ == BackgroundMode::Opaque && brush_.style == BrushStyle::Solid
            ? PaintColor(brush_.color)
            : std::nullopt;
    const std::optional<int32_t> color = PaintColor(font_.color);
    const double ox = output.x, oy = output.y;
    const double lineHeight = advances.lineHeight;
    // what the text covers on the page: its ink with a margin for rasterizing, its ground
    QRectF painted;
    if (inked)
        painted = QRectF(QPointF(ox + inkLeft, oy + glyphs.ascent + inkTop),
                         QPointF(ox + inkRight, oy + glyphs.ascent + inkBottom))
                      .adjusted(-2, -2, 2, 2);
    const QRectF ground =
        font_.rotated ? QRectF(ox, oy - x, lineHeight, x) : QRectF(ox, oy, x, lineHeight);
    if (groundColor) painted |= ground;
    const QRectF clipBox(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    // Clipping costs a saved graphics state: left out when all that is painted lies inside
    // the clip anyway. Rotated, decorated or faked faces are clipped as the Qt canvas does.
    const bool decorated = (font_.style & 12) != 0;
    const bool clipped = font_.rotated || decorated || glyphs.syntheticBold ||
                         glyphs.syntheticItalic || !clipBox.contains(painted);
    if (!clipped && !groundColor) {
        // held back with the rest of the page's text
        if (!color || !inked) return;
        if (text_.empty()) textState_ = State{}, textLine_ = LineStart{};
        WriteText(text_, textState_, textLine_, glyphs, output, moved);
        textBoxes_.Add(painted);
        return;
    }
    // a clipped text, turned or not, paints at most its clip
    FlushUnder(clipped ? clipBox : painted);
    if (clipped) {
        Save();
        AppendRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
        content_ += "W n\n";
    }
    if (groundColor) FillBox(ground.x(), ground.y(), ground.width(), ground.height(), *groundColor);
    if (color) {
        content_ += "BT\n";
        LineStart line;
        WriteText(content_, state_, line, glyphs, output, moved);
        content_ += "ET\n";
        if (decorated) WriteDecorations(glyphs, output, x, *color);
    }
    if (clipped) Restore();
}

void PdfCanvas::WriteText(std::string& out, State& state, LineStart& line, Glyphs& glyphs,
                          const TextOutput& output, bool moved) {
    const void* face =
        glyphs.pdf.font != nullptr ? static_cast<const void*>(glyphs.pdf.font) : glyphs.pdf.outline;
    if (state.font != face || state.fontSize != glyphs.size) {
        out += '/';
        out += glyphs.pdf.name;
        out += ' ';
        AppendPdfNumber(out, glyphs.size);
        out += " Tf\n";
        state.font = face;
        state.fontSize = glyphs.size;
    }
    const double spacing = CharacterSpacing();
    if (state.charSpacing != spacing) {
        AppendPdfNumber(out, spacing);
        out += " Tc\n";
        state.charSpacing = spacing;
    }
    const int32_t color = *PaintColor(font_.color);
    SetFill(out, state, color);
    const double slant = glyphs.syntheticItalic ? kSyntheticSlant : 0;
    const std::string_view run(run_.data(), runLength_);
    if (font_.rotated || slant != 0 || glyphs.syntheticBold) {
        // A fake bold is the line again, moved back along it: as Qt thickens it, to the left
        // of each stem by a fraction of the em.
        const int passes = glyphs.syntheticBold ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const double back = pass == 0 ? 0 : glyphs.size / kSyntheticBoldDivisor;
            if (font_.rotated) {
                out += "0 -1 -1 ";
                AppendPdfNumber(out, -slant);
                out += ' ';
                AppendPdfNumber(out, output.x + glyphs.ascent);
                out += ' ';
                AppendPdfNumber(out, output.y + back);
            } else {
                out += "1 0 ";
                AppendPdfNumber(out, slant);
                out += " -1 ";
                AppendPdfNumber(out, output.x - back);
                out += ' ';
                AppendPdfNumber(out, output.y + glyphs.ascent);
            }
            out += " Tm";
            AppendRun(out, run, moved);
        }
        line.set = false;
        return;
    } else {
        const double x = output.x, y = output.y + glyphs.ascent;
        if (line.set) {
            // from the last line's start, upward in text space; the point reached is the one
            // the rounded move gives
            const double right = std::round((x - line.x) * 10000) / 10000;
            const double up = std::round((line.y - y) * 10000) / 10000;
            AppendPdfNumber(out, right);
            out += ' ';
            AppendPdfNumber(out, up);
            out += " Td";
            line.x += right;
            line.y -= up;
        } else {
            out += "1 0 0 -1 ";
            AppendPdfNumber(out, x);
            out += ' ';
            AppendPdfNumber(out, y);
            out += " Tm";
            line = LineStart{true, std::round(x * 10000) / 10000, std::round(y * 10000) / 10000};
        }
    }
    AppendRun(out, run, moved);
}

void PdfCanvas::AppendRun(std::string& out, std::string_view run, bool moved) {
    if (moved) {
        out += '[';
        out += run;
        out += "]TJ\n";
    } else {
        out += run;
        out += "Tj\n";
    }
}

void PdfCanvas::WriteDecorations(Glyphs& glyphs, const TextOutput& output, double width,
                                 int32_t color) {
    // the lines of underline and strike-out across the whole run
    const double thickness = std::max(1.0, glyphs.raw.lineThickness());
    std::vector<double> offsets;  // of the line's middle below the baseline
    if ((font_.style & 4) != 0) offsets.push_back(glyphs.raw.underlinePosition());
    if ((font_.style & 8) != 0) offsets.push_back(-glyphs.ascent / 3.0);
    for (double offset : offsets) {
        const double below = glyphs.ascent + offset - thickness / 2;
        if (font_.rotated)
            FillBox(output.x + below, output.y - width, thickness, width, color);
        else
            FillBox(output.x, output.y + below, width, thickness, color);
    }
}

void PdfCanvas::SetPen(const Pen& pen) {
    pen_ = pen;
}

void PdfCanvas::SetBrush(const Brush& brush) {
    brush_ = brush;
}

void PdfCanvas::SetBackgroundMode(BackgroundMode mode) {
    backgroundMode_ = mode;
}

void PdfCanvas::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 && y1 == y2) return;
    const std::optional<int32_t> color = PaintColor(pen_.color);
    if (!color || pen_.style == PenStyle::Clear) return;
    const double reach = std::max(1, pen_.width) / 2.0 + 2;
    const QRectF box = QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                              QPointF(std::max(x1, x2), std::max(y1, y2)))
                           .adjusted(-reach, -reach, reach, reach);
    if (!text_.empty() && textBoxes_.Intersects(box)) FlushText();
    if (pen_.style == PenStyle::Solid) {
        // solid lines of one pen are gathered into one path; a dash pattern would restart
        if (!lines_.empty() && !(linesPen_ == pen_)) FlushLines();
        linesPen_ = pen_;
        const std::array ends = x1 < x2 || (x1 == x2 && y1 < y2) ? std::array{x1, y1, x2, y2}
                                                                 : std::array{x2, y2, x1, y1};
        // rows by y then x, columns by x then y, the others as they came
        const auto field = [](int32_t v) {
            return static_cast<uint64_t>(std::clamp(v, -(1 << 29), (1 << 29) - 1) + (1 << 29));
        };
        uint64_t order;
        if (ends[1] == ends[3])
            order = field(ends[1]) << 30 | field(ends[0]);
        else if (ends[0] == ends[2])
            order = uint64_t{1} << 62 | field(ends[0]) << 30 | field(ends[1]);
        else
            order = uint64_t{2} << 62 | lines_.size();
        lines_.push_back(Line{order, ends});
        lineBoxes_.Add(box, true);
        return;
    }
    const auto appendSegment = [&](std::string& out) {
        AppendPdfInteger(out, x1);
        out += ' ';
        AppendPdfInteger(out, y1);
        out += " m ";
        AppendPdfInteger(out, x2);
        out += ' ';
        AppendPdfInteger(out, y2);
        out += " l\n";
    };
    if (!lines_.empty() && lineBoxes_.Intersects(box)) FlushLines();
    const std::optional<int32_t> ground =
        brush_.style == BrushStyle::Clear ? std::nullopt : PaintColor(brush_.color);
    if (backgroundMode_ == BackgroundMode::Opaque && ground) {
        // the gaps between the dashes take the brush colour, as far as Qt paints them: half
        // the pen's width beyond each end
        SetLinePen(Pen{0, pen_.width, PenStyle::Solid});
        SetStroke(content_, state_, *ground);
        content_ += "2 J ";
        appendSegment(content_);
        content_ += "S 0 J\n";
    }
    SetLinePen(pen_);
    SetStroke(content_, state_, *color);
    appendSegment(content_);
    content_ += "S\n";
}

void PdfCanvas::FillRect(const IntRect& rect) {
    if (brush_.style == BrushStyle::Clear) return;
    const std::optional<int32_t> color = PaintColor(brush_.color);
    if (!color || rect.right <= rect.left || rect.bottom <= rect.top) return;
    const QRectF box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    FlushUnder(box);
    FillBox(box.x(), box.y(), box.width(), box.height(), *color);
}

void PdfCanvas::DrawRectangle(const IntRect& rect) {
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) return;
    const std::optional<int32_t> fill =
        brush_.style == BrushStyle::Clear ? std::nullopt : PaintColor(brush_.color);
    const std::optional<int32_t> stroke =
        pen_.style == PenStyle::Clear ? std::nullopt : PaintColor(pen_.color);
    if (!fill && !stroke) return;
    const double reach = std::max(1, pen_.width) / 2.0 + 2;
    FlushUnder(QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top)
                   .adjusted(-reach, -reach, reach, reach));
    if (fill) SetFill(content_, state_, *fill);
    if (stroke) {
        SetLinePen(pen_);
        SetStroke(content_, state_, *stroke);
    }
    // the outline runs through the last pixels inside, as Qt's
    AppendRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1);
    content_ += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
}

void PdfCanvas::DrawImage(const IntRect& target, const DecodedImage& image) {
    if (image.IsEmpty() ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return;
    if (target.right <= target.left || target.bottom <= target.top) return;
    FlushUnder(
        QRectF(target.left, target.top, target.right - target.left, target.bottom - target.top));
    const std::string name = document_.Image(image);
    content_ += "q ";
    AppendPdfInteger(content_, target.right - target.left);
    content_ += " 0 0 ";
    AppendPdfInteger(content_, -(target.bottom - target.top));
    content_ += ' ';
    AppendPdfInteger(content_, target.left);
    content_ += ' ';
    AppendPdfInteger(content_, target.bottom);
    content_ += " cm /" + name + " Do Q\n";
}

}  // namespace report
