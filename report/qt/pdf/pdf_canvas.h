// A Canvas that writes PDF pages itself, for batch output: text as glyph runs of the embedded
// fonts at exactly the positions the shared 96-dpi metrics measured (the glyphs and positions
// the Qt canvas paints), shapes as path operators, pictures as image objects. The preview and
// the printer keep the Qt canvas; the two paint the same pages alike.
//
// Units: device pixels of kResolution dots per inch, y downward from the page's top-left
// corner, as a QPdfWriter's at its default resolution.
#pragma once

#include <QRawFont>
#include <QSizeF>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "report/core/render/advance_cache.h"
#include "report/core/render/canvas.h"
#include "report/qt/box_set.h"
#include "report/qt/pdf/pdf_document.h"
#include "report/qt/qt_font_metrics.h"

namespace report {

class PdfCanvas : public Canvas {
  public:
    static constexpr int kResolution = 1200;

    // `document` and `metrics` must outlive the canvas; the metrics are those the pages were
    // laid out with (sharing them spares loading each font again). Needs a QGuiApplication.
    PdfCanvas(PdfDocument& document, const QtFontMetrics& metrics);
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    // Pages are painted one at a time between these: the page is `points` (1/72 inch) large.
    void BeginPage(QSizeF points);
    // Adds the page to the document.
    void EndPage();

    void SetFont(const CanvasFont& font) override;
    const CharAdvances& Advances() override;
    void DrawText(const TextOutput& output) override;
    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void SetBackgroundMode(BackgroundMode mode) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void FillRect(const IntRect& rect) override;
    void DrawRectangle(const IntRect& rect) override;
    void DrawImage(const IntRect& target, const DecodedImage& image) override;
    int32_t DpiY() const override { return kResolution; }

  private:
    // One font at one size: its glyphs for the 256 Windows-1252 characters.
    struct Glyphs {
        QRawFont raw;
        PdfDocument::FontResource pdf;
        std::array<uint32_t, 256> index{};
        std::array<char32_t, 256> unicode{};
        std::array<double, 256> width{};  // the advance the PDF font gives, in pixels
        // ink box of each character around its origin on the baseline, y downward; read on
        // first use
        std::array<std::array<double, 4>, 256> ink{};
        std::array<bool, 256> inkKnown{};
        double size = 1;  // pixels to the em
        double ascent = 0;
        bool syntheticBold = false;
        bool syntheticItalic = false;
    };
    Glyphs& CurrentGlyphs();
    void InkOf(Glyphs& glyphs, unsigned char byte);

    // What a content stream has set, so that only changes are written; unknown: unset.
    struct State {
        std::optional<int32_t> fill, stroke;
        double lineWidth = -1;
        std::optional<std::pair<PenStyle, int32_t>> dash;  // style and width
        const void* font = nullptr;                        // the PdfFont or PdfOutlineFont
        double fontSize = -1;
        std::optional<double> charSpacing;
        // what `later` set, over this
        void Merge(const State& later);
    };
    // Where the last line of a text object was put, unrotated and upright: the next moves
    // from there.
    struct LineStart {
        bool set = false;
        double x = 0, y = 0;
    };
    // The operators of a line of text, in `out` within a text object.
    void WriteText(std::string& out, State& state, LineStart& line, Glyphs& glyphs,
                   const TextOutput& output, bool moved);
    static void AppendRun(std::string& out, std::string_view run, bool moved);
    void WriteDecorations(Glyphs& glyphs, const TextOutput& output, double width, int32_t color);
    void Save();
    void Restore();
    void SetFill(std::string& out, State& state, int32_t color);
    void SetStroke(std::string& out, State& state, int32_t color);
    void SetLineWidth(std::string& out, State& state, double width);
    void SetLinePen(const Pen& pen);
    void AppendRect(double left, double top, double width, double height);
    void FillBox(double left, double top, double width, double height, int32_t color);
    // Held-back text and lines reach the content before what overlaps them, the lines first:
    // a line drawn after a held-back text that overlaps it sends the text first.
    void FlushText();
    void FlushLines();
    void FlushUnder(const QRectF& box);

    PdfDocument& document_;
    AdvanceCache advances_;
    const CharAdvances* currentAdvances_ = nullptr;
    std::map<std::tuple<std::string, double, uint16_t>, std::unique_ptr<Glyphs>> glyphs_;
    Glyphs* currentGlyphs_ = nullptr;

    QSizeF page_;
    std::string content_;
    State state_;  // at the end of content_
    State saved_;
    // Unclipped text, one text object for all: its operators, their state, their ink.
    std::string text_;
    State textState_;
    LineStart textLine_;
    BoxSet textBoxes_;
    std::string run_;  // the glyphs of the line being written, its first runLength_ bytes
    size_t runLength_ = 0;
    // Solid lines of one pen, stroked as one path: their ends, the lesser first.
    struct Line {
        uint64_t order;  // rows, then columns, then the others; along each, by start
        std::array<int32_t, 4> ends;
    };
    std::vector<Line> lines_;
    Pen linesPen_;
    BoxSet lineBoxes_;
};

}  // namespace report
