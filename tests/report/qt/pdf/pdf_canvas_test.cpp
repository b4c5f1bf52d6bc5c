#include "report/qt/pdf/pdf_canvas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "report/core/render/page_painter.h"
#include "report/qt/pdf/pdf_document.h"
#include "report/qt/qt_canvas.h"
#include "report/qt/qt_font_metrics.h"
#include "report/qt/qt_image_decoder.h"
#include "tests/report/qt/sample_page.h"

namespace report::testing {
namespace {

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "pdf_canvas_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

QString OutputPath(const QString& name) {
    const char* dir = std::getenv("TOMBAGE_BINARY_DIR");
    return QString::fromLocal8Bit(dir != nullptr ? dir : ".") + "/" + name;
}

// An A4 page, as etat lays its PDF pages out.
const QPageLayout kA4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));

using Painting = std::function<void(Canvas&)>;

// The page painted by the Qt canvas, as the preview and the printer paint it, over Qt's PDF
// writer at the PDF canvas's resolution.
void PaintWithQt(const QString& path, const Painting& paint) {
    QPdfWriter writer(path);
    writer.setPageLayout(kA4);
    writer.setResolution(PdfCanvas::kResolution);
    QPainter painter(&writer);
    QtCanvas canvas(painter);
    paint(canvas);
}

// The same page through the PDF canvas; false when the file could not be completed.
bool PaintWithPdfCanvas(const QString& path, const Painting& paint, int pages = 1) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QtFontMetrics metrics;
    PdfDocument document(file, "pdf_canvas_test");
    PdfCanvas canvas(document, metrics);
    for (int i = 0; i < pages; ++i) {
        canvas.BeginPage(QSizeF(kA4.fullRectPoints().size()));
        paint(canvas);
        canvas.EndPage();
    }
    return document.Finish();
}

// Standard output of a poppler or qpdf tool; the test is skipped without the tool.
QString RunTool(const QString& program, const QStringList& arguments, int* status = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return QString();
    if (status != nullptr) *status = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QImage Rasterise(const QString& pdf, int dpi) {
    const QString stem = pdf + "-r";
    RunTool("pdftocairo", {"-png", "-r", QString::number(dpi), "-singlefile", pdf, stem});
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

struct Difference {
    int largest = 0;  // of the three channels, 0 to 255
    int beyond = 0;   // pixels off by more than kSmall in some channel
    QImage map;       // white where equal
    static constexpr int kSmall = 48;
};

// `ignored`: an area left out, in raster pixels.
Difference Compare(const QImage& a, const QImage& b, const QRect& ignored) {
    Difference d;
    d.map = QImage(a.size(), QImage::Format_RGB32);
    d.map.fill(Qt::white);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (ignored.contains(x, y)) continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int off = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, off);
            if (off > Difference::kSmall) ++d.beyond;
            if (off > 0) d.map.setPixel(x, y, qRgb(255 - off, 255 - off, 255));
        }
    }
    return d;
}

class PdfCanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        int status = -1;
        RunTool("pdftocairo", {"-v"}, &status);
        if (status != 0) GTEST_SKIP() << "poppler-utils (pdftocairo) is not installed";
    }

    // Paints `paint` both ways and compares the pages rasterised at `dpi` (but `ignored`):
    // no pixel may differ by more than `largest` in a channel, at most `beyond` by more than
    // Difference::kSmall. Returns our page rasterised.
    QImage ExpectSamePage(const char* name, const Painting& paint, int dpi, int largest, int beyond,
                          const QRect& ignored = QRect()) {
        const QString qt = OutputPath(QString("pdf_canvas_%1_qt.pdf").arg(name));
        const QString own = OutputPath(QString("pdf_canvas_%1.pdf").arg(name));
        PaintWithQt(qt, paint);
        EXPECT_TRUE(PaintWithPdfCanvas(own, paint));
        const QImage expected = Rasterise(qt, dpi);
        const QImage actual = Rasterise(own, dpi);
        EXPECT_FALSE(expected.isNull());
        if (actual.size() != expected.size() || expected.isNull()) {
            ADD_FAILURE() << "pages of different sizes";
            return actual;
        }
        const Difference d = Compare(actual, expected, ignored);
        d.map.save(OutputPath(QString("pdf_canvas_%1_difference.png").arg(name)));
        std::printf("%s: largest difference %d, %d pixels beyond %d\n", name, d.largest, d.beyond,
                    Difference::kSmall);
        EXPECT_LE(d.largest, largest) << "see pdf_canvas_" << name << "_difference.png";
        EXPECT_LE(d.beyond, beyond) << "see pdf_canvas_" << name << "_difference.png";
        return actual;
    }
};

// Device pixels of 1/1200 inch.
CanvasFont Font(const char* name, double pixels, uint16_t style = 0, int32_t color = 0,
                bool rotated = false) {
    return CanvasFont{name, pixels, style, color, rotated};
}

constexpr IntRect kWholePage{0, 0, 9921, 14031};

// One colour in quarters of different opacity, which a picture turned or flipped would show:
// Qt writes the colours as JPEG, whose colour sampling blends neighbouring colours.
DecodedImage TransparentImage() {
    DecodedImage image;
    image.width = 16;
    image.height = 16;
    const uint32_t alpha[2][2] = {{0xFF, 0x80}, {0x40, 0xC0}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.pixels.push_back(alpha[y / 8][x / 8] << 24 | 0x2040E0u);
    return image;
}

// A grid of framed cells with text in them, as lists are. Each cell frames itself, drawing
// the borders it shares with its neighbours again, or draws its top and left sides only.
void PaintGrid(Canvas& canvas, bool eachCellFramed) {
    canvas.SetFont(Font("Arial", 180));
    canvas.SetPen(Pen{0, 12, PenStyle::Solid});
    constexpr int kRows = 6, kColumns = 3, kWidth = 1500, kHeight = 260;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int32_t left = 600 + column * kWidth, top = 9000 + row * kHeight;
            canvas.DrawLine(left, top, left + kWidth, top);
            canvas.DrawLine(left, top, left, top + kHeight);
            if (eachCellFramed || row == kRows - 1)
                canvas.DrawLine(left, top + kHeight, left + kWidth, top + kHeight);
            if (eachCellFramed || column == kColumns - 1)
                canvas.DrawLine(left + kWidth, top, left + kWidth, top + kHeight);
            canvas.DrawText(TextOutput{left + 40, top + 30, "Cellule \xE0 remplir", kWholePage});
        }
    }
}

// Text of several fonts, sizes and styles with accents and the euro sign, rotated, justified,
// spaced, clipped and on an opaque ground; lines of every style; fills, frames and a picture.
void PaintEverything(Canvas& canvas) {
    const auto text = [&](int32_t x, int32_t y, const char* line, IntRect clip = kWholePage,
                          int32_t justify = 0) {
        canvas.DrawText(TextOutput{x, y, line, clip, justify});
    };
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.SetFont(Font("Arial", 200));
    text(600, 600, "\xC9quipe \xE9t\xE9 : cotisation 12,50 \x80 \x96 premi\xE8re ann\xE9\x65");
    canvas.SetFont(Font("Times New Roman", 320, font_style::kBold));
    text(600, 1000, "Tirage au sort \xAB d\xE9partemental \xBB");
    canvas.SetFont(Font("Courier New", 180, font_style::kItalic, 0xC00000));
    text(600, 1500, "001  Fran\xE7ois M\xFCller  14:30");
    canvas.SetFont(Font("Arial", 150, font_style::kBold | font_style::kItalic, 0x008000));
    text(600, 1800, "Gras et italique, 9 points");
    // Verdana's stand-in has no italic: the face is slanted as Qt fakes it
    canvas.SetFont(Font("Verdana", 200, font_style::kItalic));
    text(600, 2100, "Italique pench\xE9 par Qt");
    canvas.SetFont(Font("Arial", 200));
    text(600, 2500, "Ligne justifi\xE9\x65 sur toute la largeur", kWholePage, 1500);
    canvas.SetCharacterSpacing(30);
    text(600, 2800, "Espac\xE9 de trente");
    canvas.SetCharacterSpacing(0);
    // clipped through the middle of the glyphs, on both sides
    text(600, 3200, "Texte coup\xE9 par son cadre", IntRect{700, 3200, 2200, 3330});
    canvas.SetBackgroundMode(BackgroundMode::Opaque);
    canvas.SetBrush(Brush{0x80FFFF, BrushStyle::Solid});
    text(600, 3600, "Fond opaque jaune");
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.SetFont(Font("Arial", 200, font_style::kUnderline));
    text(3600, 3600, "Soulign\xE9");
    canvas.SetFont(Font("Times New Roman", 200, font_style::kStrikeOut, 0x0000FF));
    text(5000, 3600, "Barr\xE9");
    canvas.SetFont(Font("Times New Roman", 240, 0, 0x800000, true));
    text(7000, 6000, "Texte vertical \xE9t\xE9");
    canvas.SetFont(Font("Arial", 200, font_style::kUnderline, 0, true));
    text(7600, 6000, "Soulign\xE9 vertical");

    int32_t y = 4200;
    for (PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                           PenStyle::DashDotDot}) {
        canvas.SetPen(Pen{0x000000, 12, style});
        canvas.DrawLine(600, y, 5600, y);
        y += 150;
    }
    canvas.SetPen(Pen{0x0000FF, 25, PenStyle::Dash});
    canvas.SetBackgroundMode(BackgroundMode::Opaque);
    canvas.SetBrush(Brush{0x00FF00, BrushStyle::Solid});
    canvas.DrawLine(600, y, 5600, y);
    canvas.DrawLine(6000, 4200, 6000, 5400);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.SetPen(Pen{0x000000, 12, PenStyle::Solid});
    canvas.DrawLine(600, 5300, 2600, 6300);  // a slant

    canvas.SetBrush(Brush{0xFFE0C0, BrushStyle::Solid});
    canvas.FillRect(IntRect{600, 6600, 3000, 7400});
    canvas.SetPen(Pen{0x006000, 40, PenStyle::Solid});
    canvas.SetBrush(Brush{0xC0C0FF, BrushStyle::Solid});
    canvas.DrawRectangle(IntRect{3300, 6600, 5300, 7400});
    canvas.SetBrush(Brush{0, BrushStyle::Clear});
    canvas.DrawRectangle(IntRect{5600, 6600, 6600, 7400});
    canvas.DrawImage(IntRect{600, 7800, 2200, 8600}, TransparentImage());

    PaintGrid(canvas, false);
}

TEST_F(PdfCanvasTest, PaintsWhatTheQtCanvasPaints) {
    ExpectSamePage("tout", PaintEverything, 150, 64, 20);
}

// Qt paints a border two cells share twice, darkening its anti-aliased edges; written once,
// it shows as the border of the cell that draws it alone.
TEST_F(PdfCanvasTest, BordersTwoCellsShareAreWrittenOnce) {
    const QString once = OutputPath("pdf_canvas_grille_une_fois.pdf");
    const QString twice = OutputPath("pdf_canvas_grille_deux_fois.pdf");
    ASSERT_TRUE(PaintWithPdfCanvas(once, [](Canvas& canvas) { PaintGrid(canvas, false); }));
    ASSERT_TRUE(PaintWithPdfCanvas(twice, [](Canvas& canvas) { PaintGrid(canvas, true); }));
    EXPECT_EQ(Rasterise(twice, 150), Rasterise(once, 150));
    // one horizontal line a row boundary, one vertical a column boundary
    const QString qdf = RunTool("qpdf", {"--qdf", "--object-streams=disable", twice, "-"});
    EXPECT_EQ(qdf.count(QRegularExpression(" l S\n")), 7 + 4) << qdf.toStdString();
}

TEST_F(PdfCanvasTest, PaintsTheSamplePageAsTheQtCanvas) {
    QtImageDecoder decoder;
    const auto page = SamplePage();
    const auto paint = [&](Canvas& canvas) {
        PagePaintOptions options;
        options.images = &decoder;
        const double scale = PdfCanvas::kResolution / 96.0;
        PaintPage(page, canvas, scale, scale, 0, 0, options);
    };
    // Qt writes the picture as JPEG, whose colour sampling blends its squares' edges: ours
    // keeps its pixels (a 32 x 16 bitmap of 8-pixel squares shown 200 x 100 design pixels
    // large from (40, 350))
    const double k = 150 / 96.0;
    const QRect picture(QPoint(40 * k - 2, 350 * k - 2), QPoint(240 * k + 2, 450 * k + 2));
    const QImage painted = ExpectSamePage("exemple", paint, 150, 64, 20, picture);
    const QRgb squares[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                            0xFF000000, 0xFF808080, 0xFFFFFF00, 0xFF00FFFF};
    for (int square = 0; square < 8; ++square) {
        SCOPED_TRACE(square);
        const QPoint centre((40 + 25 + square % 4 * 50) * k, (350 + 25 + square / 4 * 50) * k);
        EXPECT_EQ(painted.pixel(centre), squares[square]);
    }
}

TEST_F(PdfCanvasTest, TextStaysSearchableWithItsAccentsAndEuroSign) {
    const QString path = OutputPath("pdf_canvas_texte.pdf");
    ASSERT_TRUE(PaintWithPdfCanvas(path, PaintEverything));
    const QString text = RunTool("pdftotext", {path, "-"});
    for (const char* expected :
         {"Équipe été : cotisation 12,50 € – première année", "« départemental »",
          "François Müller", "Texte vertical été", "Cellule à remplir"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << text.toStdString();
    }
}

// An installed family whose outlines are not TrueType (OpenType with PostScript outlines):
// fontconfig gives such fonts for some Windows names (Bookman Old Style, Palatino Linotype).
QString FamilyWithoutTrueTypeOutlines() {
    for (const QString& family : QFontDatabase::families()) {
        QFont font(family);
        font.setPixelSize(100);
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid() && raw.familyName() == family && raw.fontTable("glyf").isEmpty() &&
            !raw.fontTable("CFF ").isEmpty() && raw.supportsCharacter(QChar(0xE9)))
            return family;
    }
    return QString();
}

TEST_F(PdfCanvasTest, FontsWithoutTrueTypeOutlinesAreWrittenAsOutlines) {
    const QString family = FamilyWithoutTrueTypeOutlines();
    if (family.isEmpty()) GTEST_SKIP() << "no font with PostScript outlines installed";
    const std::string name = family.toStdString();
    const auto paint = [&](Canvas& canvas) {
        canvas.SetFont(Font(name.c_str(), 300));
        canvas.DrawText(TextOutput{600, 600, "Caract\xE8res \xE0 contours : 12 \x80", kWholePage});
        canvas.SetFont(Font(name.c_str(), 200, 0, 0x0000C0, true));
        canvas.DrawText(TextOutput{600, 4000, "Vertical \xE9t\xE9", kWholePage});
    };
    ExpectSamePage("contours", paint, 150, 64, 20);
    const QString path = OutputPath("pdf_canvas_contours.pdf");
    const QString text = RunTool("pdftotext", {path, "-"});
    EXPECT_TRUE(text.contains(QString::fromUtf8("Caractères à contours : 12 €")))
        << text.toStdString();
    EXPECT_TRUE(RunTool("pdffonts", {path}).contains("Type 3")) << family.toStdString();
    int status = -1;
    RunTool("qpdf", {"--check", path}, &status);
    EXPECT_EQ(status, 0);
}

// An installed TrueType family of one upright regular face, whose bold and italic Qt fakes.
QString FamilyOfOneFace() {
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::styles(family).size() != 1) continue;
        QFont font(family);
        font.setPixelSize(100);
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid() && raw.familyName() == family && !raw.fontTable("glyf").isEmpty() &&
            raw.weight() < QFont::DemiBold && raw.style() == QFont::StyleNormal &&
            raw.supportsCharacter(QChar(0xE9)))
            return family;
    }
    return QString();
}

TEST_F(PdfCanvasTest, FakesItalicAsQtDoes) {
    const QString family = FamilyOfOneFace();
    if (family.isEmpty()) GTEST_SKIP() << "no font of a single face installed";
    const std::string name = family.toStdString();
    const auto paint = [&](Canvas& canvas) {
        canvas.SetFont(Font(name.c_str(), 300, font_style::kItalic));
        canvas.DrawText(TextOutput{600, 1200, "Italique simul\xE9\x65", kWholePage});
        canvas.SetFont(Font(name.c_str(), 300, font_style::kItalic, 0, true));
        canvas.DrawText(TextOutput{600, 6000, "Italique vertical", kWholePage});
    };
    ExpectSamePage("italique_simule", paint, 150, 64, 20);
}

// Qt thickens the outlines of a face it fakes bold; the line painted twice, the second time
// moved back, thickens it alike.
TEST_F(PdfCanvasTest, FakesBoldAsQtDoes) {
    const QString family = FamilyOfOneFace();
    if (family.isEmpty()) GTEST_SKIP() << "no font of a single face installed";
    const std::string name = family.toStdString();
    const auto paint = [&](Canvas& canvas) {
        canvas.SetFont(Font(name.c_str(), 300, font_style::kBold));
        canvas.DrawText(TextOutput{600, 600, "Gras simul\xE9", kWholePage});
        canvas.SetFont(Font(name.c_str(), 300, font_style::kBold | font_style::kItalic, 0, true));
        canvas.DrawText(TextOutput{1200, 6000, "Gras italique vertical", kWholePage});
    };
    ExpectSamePage("gras_simule", paint, 150, 64, 20);
}

// Sizes a template may hold, absurd ones included, and text of every byte: the file stays
// sound and holds the other texts.
TEST_F(PdfCanvasTest, AbsurdFontSizesAndBytesKeepTheFileSound) {
    const QString path = OutputPath("pdf_canvas_absurde.pdf");
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    const auto paint = [&](Canvas& canvas) {
        for (double size : {0.0, -12.0, 1e-9, 0.5, 20000.0, 1e12}) {
            canvas.SetFont(Font("Arial", size));
            canvas.DrawText(TextOutput{600, 600, "Tombage ()\\\r", kWholePage});
        }
        canvas.SetFont(Font("Arial", 120));
        canvas.SetCharacterSpacing(-500);
        canvas.DrawText(TextOutput{600, 3000, everyByte, kWholePage, -70000});
        canvas.SetCharacterSpacing(0);
        canvas.DrawText(TextOutput{600, 4000, "Lisible apr\xE8s", kWholePage});
    };
    ASSERT_TRUE(PaintWithPdfCanvas(path, paint));
    int status = -1;
    const QString check = RunTool("qpdf", {"--check", path}, &status);
    EXPECT_EQ(status, 0) << check.toStdString();
    EXPECT_TRUE(RunTool("pdftotext", {path, "-"}).contains(QString::fromUtf8("Lisible après")));
}

TEST_F(PdfCanvasTest, EmbedsSubsetsAndPassesQpdfCheck) {
    const QString path = OutputPath("pdf_canvas_controle.pdf");
    ASSERT_TRUE(PaintWithPdfCanvas(path, PaintEverything, 3));
    int status = -1;
    const QString check = RunTool("qpdf", {"--check", path}, &status);
    EXPECT_EQ(status, 0) << check.toStdString();
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors")) << check.toStdString();
    EXPECT_TRUE(RunTool("pdfinfo", {path}).contains(QRegularExpression("Pages: +3\n")));
    // the picture of every page written once, with its soft mask
    const QString qdf = RunTool("qpdf", {"--qdf", "--object-streams=disable", path, "-"});
    EXPECT_EQ(qdf.count("/Subtype /Image"), 2);
    // every font embedded (emb), as a subset (sub), with its Unicode map (uni)
    const QStringList fonts = RunTool("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_GE(fonts.size(), 5);
    for (const QString& font : fonts) {
        SCOPED_TRACE(font.toStdString());
        EXPECT_TRUE(font.contains(QRegularExpression("CID TrueType +Identity-H +yes yes yes")));
        EXPECT_TRUE(font.section(' ', 0, 0).contains(QRegularExpression("^[A-Z]{6}\\+")));
    }
}

}  // namespace
}  // namespace report::testing
