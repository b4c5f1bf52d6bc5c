#include "report/qt/pdf/pdf_canvas.h"

#include <algorithm>
#include <cmath>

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

void AppendHex4(std::string& out, uint32_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    out += kDigits[(value >> 12) & 0xF];
    out += kDigits[(value >> 8) & 0xF];
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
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

// Whether the box lies wholly in the clip, so that clipping to it changes nothing.
bool Inside(double left, double top, double right, double bottom, const IntRect& clip) {
    return left >= clip.left && top >= clip.top && right <= clip.right && bottom <= clip.bottom;
}

// Slant of the oblique face Qt fakes from an upright one.
constexpr double kSyntheticSlant = 0.2;

}  // namespace

PdfCanvas::PdfCanvas(PdfDocument& document) : document_(document), advances_(metrics_) {}

void PdfCanvas::BeginPage(QSizeF points) {
    page_ = points;
    content_.clear();
    inText_ = false;
    state_ = State{};
    // device pixels, y downward, for all that follows
    const double scale = 72.0 / kResolution;
    AppendPdfNumber(content_, scale);
    content_ += " 0 0 ";
    AppendPdfNumber(content_, -scale);
    content_ += " 0 ";
    AppendPdfNumber(content_, points.height());
    content_ += " cm\n";
}

void PdfCanvas::EndPage() {
    EndText();
    document_.AddPage(page_.width(), page_.height(), content_);
    content_.clear();
}

void PdfCanvas::SetFont(const CanvasFont& font) {
    font_ = font;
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
            glyphs->pdf = document_.Font(glyphs->raw);
            QString characters;
            for (int c = 0; c < 256; ++c)
                characters += ToQString(std::string(1, static_cast<char>(c)));
            const QList<quint32> indexes = glyphs->raw.glyphIndexesForString(characters);
            for (int c = 0; c < 256 && c < indexes.size(); ++c) {
                glyphs->index[c] = indexes[c];
                glyphs->unicode[c] = characters[c].unicode();
            }
            glyphs->ascent = glyphs->raw.ascent();
            glyphs->syntheticBold = font.bold() && glyphs->raw.weight() < QFont::DemiBold;
            glyphs->syntheticItalic = font.italic() && glyphs->raw.style() == QFont::StyleNormal;
            if (glyphs->pdf.font != nullptr) {
                const TrueTypeFont& program = glyphs->pdf.font->Program();
                for (int c = 0; c < 256; ++c) {
                    // the width as the font's W array states it, rounded as written there
                    const double thousandths = std::round(program.Advance(glyphs->index[c]) *
                                                          10000000.0 / program.UnitsPerEm()) /
                                               10000.0;
                    glyphs->width[c] = thousandths * glyphs->size / 1000.0;
                }
            }
        }
        found = glyphs_.emplace(std::move(key), std::move(glyphs)).first;
    }
    currentGlyphs_ = found->second.get();
    return *currentGlyphs_;
}

void PdfCanvas::BeginText() {
    if (inText_) return;
    content_ += "BT\n";
    inText_ = true;
}

void PdfCanvas::EndText() {
    if (!inText_) return;
    content_ += "ET\n";
    inText_ = false;
}

void PdfCanvas::Save() {
    EndText();
    content_ += "q\n";
    saved_ = state_;
}

void PdfCanvas::Restore() {
    EndText();
    content_ += "Q\n";
    state_ = saved_;
}

void PdfCanvas::SetFill(int32_t color) {
    if (state_.fill == color) return;
    AppendColor(content_, color);
    content_ += "rg\n";
    state_.fill = color;
}

void PdfCanvas::SetStroke(int32_t color) {
    if (state_.stroke == color) return;
    AppendColor(content_, color);
    content_ += "RG\n";
    state_.stroke = color;
}

void PdfCanvas::SetLinePen(const Pen& pen) {
    const int32_t width = std::max(1, pen.width);
    if (state_.linePen && state_.linePen->width == width && state_.linePen->style == pen.style)
        return;
    if (!state_.linePen || state_.linePen->width != width) {
        AppendPdfInteger(content_, width);
        content_ += " w\n";
    }
    if (!state_.linePen || state_.linePen->style != pen.style) {
        content_ += '[';
        for (double dash : DashPattern(pen.style)) {
            AppendPdfNumber(content_, dash * width);
            content_ += ' ';
        }
        content_ += "]0 d\n";
    }
    state_.linePen = Pen{0, width, pen.style};
    state_.textLineWidth = -1;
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
    EndText();
    SetFill(color);
    AppendRect(left, top, width, height);
    content_ += "f\n";
}

void PdfCanvas::DrawText(const TextOutput& output) {
    if (output.text.empty()) return;
    Glyphs& glyphs = CurrentGlyphs();
    if (glyphs.pdf.font == nullptr) return;
    const IntRect& clip = output.clip;
    // nothing shows through an empty clip
    if (clip.right <= clip.left || clip.bottom <= clip.top) return;
    const CharAdvances& advances = Advances();
    const TrueTypeFont& program = glyphs.pdf.font->Program();
    const double size = glyphs.size;
    const double unit = size / program.UnitsPerEm();
    const bool decorated = (font_.style & 12) != 0;
    const bool synthetic = glyphs.syntheticBold || glyphs.syntheticItalic;

    int spaces = 0;
    for (char c : output.text)
        spaces += c == ' ' ? 1 : 0;
    // The glyphs with the moves that bring the PDF's own advances to the measured positions
    // (spacing and justification included), and the box of their ink around the line.
    std::string run;
    run.reserve(output.text.size() * 5 + 8);
    bool moved = false;
    double x = 0;       // where the next glyph goes, as measured
    double placed = 0;  // where the PDF puts it
    double inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    bool inked = false;
    bool inHex = false;
    int spacesSeen = 0;
    const double spacing = CharacterSpacing();
    for (char c : output.text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!ShowsNoGlyph(byte)) {
            const double gap = x - placed;
            if (std::fabs(gap) > 0.001) {
                if (inHex) run += '>';
                inHex = false;
                AppendPdfNumber(run, -gap * 1000.0 / size);
                moved = true;
                placed = x;
            }
            if (!inHex) run += '<';
            inHex = true;
            const uint32_t glyph = glyphs.index[byte];
            AppendHex4(run, glyph);
            glyphs.pdf.font->Use(glyph, glyphs.unicode[byte]);
            placed += glyphs.width[byte] + spacing;
            const GlyphBox box = program.Box(glyph);
            if (box.xMax > box.xMin) {
                const double left = x + box.xMin * unit, right = x + box.xMax * unit;
                const double top = -box.yMax * unit, bottom = -box.yMin * unit;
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
    if (inHex) run += '>';

    const bool ground = backgroundMode_ == BackgroundMode::Opaque &&
                        brush_.style == BrushStyle::Solid && PaintColor(brush_.color).has_value();
    const double ox = output.x, oy = output.y;
    // Clipping costs a saved graphics state: left out when all that is painted lies inside
    // the clip anyway, with a margin for rasterizing.
    bool clipped = font_.rotated || decorated || synthetic;
    if (!clipped) {
        double left = ox + inkLeft - 2, right = ox + inkRight + 2;
        double top = oy + glyphs.ascent + inkTop - 2, bottom = oy + glyphs.ascent + inkBottom + 2;
        if (!inked) left = right = ox, top = bottom = oy;
        if (ground) {
            left = std::min(left, ox), top = std::min(top, oy);
            right = std::max(right, ox + x), bottom = std::max(bottom, oy + advances.lineHeight);
        }
        clipped = !Inside(left, top, right, bottom, clip);
    }
    if (clipped) {
        Save();
        AppendRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
        content_ += "W n\n";
    }
    const std::optional<int32_t> color = PaintColor(font_.color);
    if (ground) {
        if (font_.rotated)
            FillBox(ox, oy - x, advances.lineHeight, x, *PaintColor(brush_.color));
        else
            FillBox(ox, oy, x, advances.lineHeight, *PaintColor(brush_.color));
    }
    if (color) {
        BeginText();
        if (state_.font != glyphs.pdf.font || state_.fontSize != size) {
            content_ += '/';
            content_ += glyphs.pdf.name;
            content_ += ' ';
            AppendPdfNumber(content_, size);
            content_ += " Tf\n";
            state_.font = glyphs.pdf.font;
            state_.fontSize = size;
        }
        if (state_.charSpacing != spacing) {
            AppendPdfNumber(content_, spacing);
            content_ += " Tc\n";
            state_.charSpacing = spacing;
        }
        const int renderMode = glyphs.syntheticBold ? 2 : 0;
        if (state_.renderMode != renderMode) {
            AppendPdfInteger(content_, renderMode);
            content_ += " Tr\n";
            state_.renderMode = renderMode;
        }
        SetFill(*color);
        if (glyphs.syntheticBold) {
            // the outline stroked round the glyph thickens it as Qt's fake bold does
            SetStroke(*color);
            const double width = size / 32.0;
            if (state_.textLineWidth != width) {
                AppendPdfNumber(content_, width);
                content_ += " w\n";
                state_.textLineWidth = width;
                state_.linePen.reset();
            }
        }
        const double slant = glyphs.syntheticItalic ? kSyntheticSlant : 0;
        if (font_.rotated) {
            content_ += "0 -1 -1 ";
            AppendPdfNumber(content_, -slant);
            content_ += ' ';
            AppendPdfNumber(content_, ox + glyphs.ascent);
            content_ += ' ';
            AppendPdfNumber(content_, oy);
        } else {
            content_ += "1 0 ";
            AppendPdfNumber(content_, slant);
            content_ += " -1 ";
            AppendPdfNumber(content_, ox);
            content_ += ' ';
            AppendPdfNumber(content_, oy + glyphs.ascent);
        }
        content_ += " Tm\n";
        if (moved) {
            content_ += '[';
            content_ += run;
            content_ += "]TJ\n";
        } else {
            content_ += run;
            content_ += "Tj\n";
        }
        if (decorated) {
            // the lines of underline and strike-out across the whole run
            const double thickness = std::max(1.0, glyphs.raw.lineThickness());
            std::vector<double> offsets;  // of the line's middle below the baseline
            if ((font_.style & 4) != 0) offsets.push_back(glyphs.raw.underlinePosition());
            if ((font_.style & 8) != 0) offsets.push_back(-glyphs.ascent / 3.0);
            for (double offset : offsets) {
                const double below = glyphs.ascent + offset - thickness / 2;
                if (font_.rotated)
                    FillBox(ox + below, oy - x, thickness, x, *color);
                else
                    FillBox(ox, oy + below, x, thickness, *color);
            }
        }
    }
    if (clipped) Restore();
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
    EndText();
    const auto segment = [&] {
        AppendPdfInteger(content_, x1);
        content_ += ' ';
        AppendPdfInteger(content_, y1);
        content_ += " m ";
        AppendPdfInteger(content_, x2);
        content_ += ' ';
        AppendPdfInteger(content_, y2);
        content_ += " l S\n";
    };
    const std::optional<int32_t> ground =
        brush_.style == BrushStyle::Clear ? std::nullopt : PaintColor(brush_.color);
    if (pen_.style != PenStyle::Solid && backgroundMode_ == BackgroundMode::Opaque && ground) {
        // the gaps between the dashes take the brush colour
        SetLinePen(Pen{0, pen_.width, PenStyle::Solid});
        SetStroke(*ground);
        segment();
    }
    SetLinePen(pen_);
    SetStroke(*color);
    segment();
}

void PdfCanvas::FillRect(const IntRect& rect) {
    if (brush_.style == BrushStyle::Clear) return;
    const std::optional<int32_t> color = PaintColor(brush_.color);
    if (!color || rect.right <= rect.left || rect.bottom <= rect.top) return;
    FillBox(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, *color);
}

void PdfCanvas::DrawRectangle(const IntRect& rect) {
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) return;
    const std::optional<int32_t> fill =
        brush_.style == BrushStyle::Clear ? std::nullopt : PaintColor(brush_.color);
    const std::optional<int32_t> stroke =
        pen_.style == PenStyle::Clear ? std::nullopt : PaintColor(pen_.color);
    if (!fill && !stroke) return;
    EndText();
    if (fill) SetFill(*fill);
    if (stroke) {
        SetLinePen(pen_);
        SetStroke(*stroke);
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
    EndText();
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
