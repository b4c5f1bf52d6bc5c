// The picture editor: each kind of picture file stored in a picture object and read back from
// the saved template, PNG and JPEG turned into bitmaps of the same pixels, files that are no
// picture refused with their message, and the dialog driven offscreen. The picture files are
// made here, with Qt's own writers and by hand for the metafiles.
#include "report/ui/designer_picture_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "report/core/base/errors.h"
#include "report/core/designer/design_commands.h"
#include "report/core/designer/design_document.h"
#include "report/core/designer/picture_edit.h"
#include "report/core/model/model_state.h"
#include "report/core/model/page.h"
#include "report/core/model/picture_view.h"
#include "report/qt/qt_image_decoder.h"
#include "report/qt/qt_text.h"

namespace report {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "designer_picture_editor_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: font caches of other statics outlive it otherwise.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

std::string Encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes.toStdString();
}

// 7 x 5 pixels: opaque colours, half-transparent blue, and a transparent corner.
QImage TransparentPicture() {
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 36, y * 60, 200, 255));
    image.setPixelColor(1, 1, QColor(0, 0, 255, 128));
    image.setPixelColor(2, 1, QColor(255, 0, 0, 30));
    image.setPixelColor(0, 0, QColor(10, 20, 30, 0));
    image.setPixelColor(6, 4, QColor(0, 0, 0, 0));
    return image;
}

QImage OpaquePicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x * 255) / width, (y * 255) / height, 90));
    return image;
}

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A placeable metafile of 100 x 50 pixels drawing a rectangle, with `extra` records before its
// end record.
std::string PlaceableMetafile(const std::string& extra = {}) {
    std::string s;
    Put32(s, 0x9AC6CDD7);
    Put16(s, 0);
    for (uint32_t v : {0, 0, 100, 50})
        Put16(s, v);
    Put16(s, 96);
    Put32(s, 0);
    Put16(s, 0x9AC6 ^ 0xCDD7 ^ 100 ^ 50 ^ 96);  // checksum, which readers do not insist on
    for (uint32_t v : {1u, 9u, 0x300u, 0u, 0u, 0u, 0u, 0u, 0u})
        Put16(s, v);
    // Rectangle (10, 10) - (90, 40): parameters bottom, right, top, left.
    Put32(s, 7);
    Put16(s, 0x041B);
    for (uint32_t v : {40, 90, 10, 10})
        Put16(s, v);
    s += extra;
    Put32(s, 3);
    Put16(s, 0);
    return s;
}

// An enhanced metafile of bounds (0, 0) - (59, 29) holding only its header and end.
std::string EnhancedMetafile() {
    std::string s;
    Put32(s, 1);  // EMR_HEADER
    Put32(s, 88);
    for (uint32_t v : {0u, 0u, 59u, 29u})  // bounds, device pixels
        Put32(s, v);
    for (uint32_t v : {0u, 0u, 1561u, 767u})  // frame, hundredths of a millimetre
        Put32(s, v);
    Put32(s, 0x464D4520);
    Put32(s, 0x10000);
    Put32(s, 88 + 20);
    Put32(s, 2);
    Put16(s, 1);
    Put16(s, 0);
    for (uint32_t v : {0u, 0u, 0u, 1920u, 1080u, 508u, 286u})
        Put32(s, v);
    Put32(s, 14);  // EMR_EOF
    Put32(s, 20);
    for (uint32_t v : {0u, 16u, 20u})
        Put32(s, v);
    return s;
}

// The pixels a picture shows, premultiplied: a transparent pixel shows nothing, whatever its
// colour channels hold.
QImage Shown(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Decoded(const Picture& picture) {
    const DecodedImage decoded = QtImageDecoder().Decode(picture);
    QImage image(decoded.width, decoded.height, QImage::Format_ARGB32);
    for (int y = 0; y < decoded.height; ++y)
        for (int x = 0; x < decoded.width; ++x)
            image.setPixel(x, y, decoded.pixels[static_cast<size_t>(y) * decoded.width + x]);
    return image;
}

QImage FromBytes(const std::string& bytes) {
    QImage image;
    EXPECT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                   static_cast<int>(bytes.size())));
    return image.convertToFormat(QImage::Format_ARGB32);
}

class PictureEditTest : public ::testing::Test {
  protected:
    PictureEditTest() : document(state) {
        App();
        state.printer.Start(nullptr);
        document.New();
        picture = InsertObject(document, ObjectKind::Picture, {20, 20, 220, 120});
        other = InsertObject(document, ObjectKind::Text, {20, 140, 120, 160});
        document.Commit();
        document.Select({picture, other});
    }
    PictureView& Object() {
        return dynamic_cast<PictureView&>(document.CurrentPage().ObjectAt(picture));
    }
    std::string Saved() const { return document.Serialize(TemplateForm::Binary); }
    // The file named `name` holding `bytes`.
    QString Write(const QString& name, const std::string& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    static std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

    ModelState state;
    DesignDocument document;
    QtImageDecoder decoder;
    QTemporaryDir folder;
    size_t picture = 0;
    size_t other = 0;
};

TEST_F(PictureEditTest, EachKindOfFileIsStoredAndReadBackFromTheSavedTemplate) {
    const std::string png = Encoded(TransparentPicture(), "PNG");
    const std::string opaquePng = Encoded(OpaquePicture(9, 4), "PNG");
    const std::string jpeg = Encoded(OpaquePicture(16, 8), "JPEG", 90);
    const std::string bmp = Encoded(OpaquePicture(5, 3), "BMP");
    const std::string ico = Encoded(TransparentPicture().scaled(16, 16), "ICO");
    const std::string wmf = PlaceableMetafile();
    const std::string emf = EnhancedMetafile();
    const struct {
        const char* file;
        std::string bytes;
        GraphicKind kind;
        bool keptAsItIs;
    } cases[] = {
        {"transparent.png", png, GraphicKind::Bitmap, false},
        {"opaque.png", opaquePng, GraphicKind::Bitmap, false},
        {"photo.jpg", jpeg, GraphicKind::Bitmap, false},
        {"dessin.bmp", bmp, GraphicKind::Bitmap, true},
        {"icone.ico", ico, GraphicKind::Icon, true},
        {"plan.wmf", wmf, GraphicKind::Metafile, true},
        {"plan.emf", emf, GraphicKind::Metafile, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // undo gives back the selection of its step
        document.Select({picture, other});
        const std::string before = Saved();
        const Picture loaded = LoadPictureFile(Native(Write(c.file, c.bytes)), decoder);
        EXPECT_EQ(loaded.kind, c.kind);
        if (c.keptAsItIs) {
            EXPECT_TRUE(loaded.data == c.bytes);
        }
        ASSERT_TRUE(ApplyPicture(document, PictureSettings{loaded, true, true}));

        // Saved, read again by a document of its own.
        const std::string path = Native(folder.filePath(QStringLiteral("image.etf")));
        document.Save(path);
        DesignDocument reread(state);
        reread.Open(path);
        const auto& stored =
            dynamic_cast<const PictureView&>(reread.CurrentPage().ObjectAt(picture));
        EXPECT_EQ(stored.picture.kind, c.kind);
        EXPECT_TRUE(stored.picture.data == loaded.data);
        if (c.kind != GraphicKind::Metafile) {
            const QImage shown = Shown(Decoded(stored.picture));
            const QImage source = Shown(FromBytes(c.bytes));
            ASSERT_EQ(shown.size(), source.size());
            EXPECT_TRUE(shown == source);
        }
        ASSERT_TRUE(document.Undo());
        EXPECT_TRUE(Saved() == before);
    }
}

TEST_F(PictureEditTest, ConvertedPicturesAreBitmapFilesOfTheirOwnDepth) {
    // Opaque pictures need no alpha; a transparent one keeps it in 32 bits.
    const struct {
        const char* name;
        std::string bytes;
        int bitsPerPixel;
    } cases[] = {
        {"opaque", Encoded(OpaquePicture(9, 4), "PNG"), 24},
        {"transparent", Encoded(TransparentPicture(), "PNG"), 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = PictureFromFileBytes(c.bytes, decoder, "image.png");
        ASSERT_GE(picture.data.size(), 30u);
        EXPECT_EQ(picture.data.substr(0, 2), "BM");
        EXPECT_EQ(static_cast<unsigned char>(picture.data[28]), c.bitsPerPixel);
        // Qt's reader and the engine's decoder see the same picture.
        EXPECT_TRUE(Shown(FromBytes(picture.data)) == Shown(FromBytes(c.bytes)));
    }
    // A wholly transparent pixel is stored white: a reader that drops the alpha shows paper.
    const Picture transparent =
        PictureFromFileBytes(Encoded(TransparentPicture(), "PNG"), decoder, "image.png");
    const QImage stored = FromBytes(transparent.data);
    EXPECT_EQ(qAlpha(stored.pixel(0, 0)), 0);
    EXPECT_EQ(stored.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(qAlpha(stored.pixel(1, 1)), 128);
}

TEST_F(PictureEditTest, FilesThatAreNoPictureAreRefusedAndChangeNothing) {
    const std::string png = Encoded(TransparentPicture(), "PNG");
    // RoundRect, which the metafile player does not draw.
    std::string unknownRecord;
    Put32(unknownRecord, 9);
    Put16(unknownRecord, 0x061C);
    for (uint32_t v : {5, 5, 40, 90, 10, 10})
        Put16(unknownRecord, v);
    const QString unreadable = QStringLiteral(
        "Le fichier « %1 » n'est pas une image que le programme sait lire (BMP, JPEG, PNG, ICO, "
        "WMF ou EMF)");
    const struct {
        QString file;
        std::string bytes;
        QString message;
    } cases[] = {
        {QStringLiteral("vide.png"), "", unreadable.arg(QStringLiteral("vide.png"))},
        {QStringLiteral("coupé.png"), png.substr(0, png.size() / 2),
         unreadable.arg(QStringLiteral("coupé.png"))},
        {QStringLiteral("faux.bmp"), "BM" + std::string(60, '\x11'),
         unreadable.arg(QStringLiteral("faux.bmp"))},
        {QStringLiteral("lettre.txt"), "Bonjour,\r\nvoici le tirage.\r\n",
         unreadable.arg(QStringLiteral("lettre.txt"))},
        {QStringLiteral("faux.ico"), std::string("\0\0\1\0", 4) + std::string(30, '\x7F'),
         unreadable.arg(QStringLiteral("faux.ico"))},
        {QStringLiteral("arrondi.wmf"), PlaceableMetafile(unknownRecord),
         QStringLiteral("Le métafichier « arrondi.wmf » contient des dessins que le programme ne "
                        "sait pas afficher")},
        {QStringLiteral("immense.png"), Encoded(OpaquePicture(5000, 4000), "PNG"),
         QStringLiteral("L'image « immense.png » est trop grande (5000 × 4000 pixels) : 16777216 "
                        "pixels au plus")},
    };
    ApplyPicture(document,
                 PictureSettings{PictureFromFileBytes(png, decoder, "a.png"), true, false});
    const std::string before = Saved();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        try {
            LoadPictureFile(Native(Write(c.file, c.bytes)), decoder);
            ADD_FAILURE() << "accepted";
        } catch (const EngineError& error) {
            EXPECT_EQ(ToQString(error.what()), c.message);
        }
        EXPECT_TRUE(Saved() == before);
    }
    const QString missing = folder.filePath(QStringLiteral("absent.png"));
    try {
        LoadPictureFile(Native(missing), decoder);
        ADD_FAILURE() << "accepted";
    } catch (const FileOpenError& error) {
        EXPECT_EQ(ToQString(error.what()),
                  QStringLiteral("Impossible d'ouvrir le fichier ") + missing);
    }
}

TEST_F(PictureEditTest, TheFlagsAndAClearedPictureLandInThePictureObjectsOnly) {
    const Picture loaded = PictureFromFileBytes(PlaceableMetafile(), decoder, "plan.wmf");
    const uint16_t otherFlags = document.CurrentPage().ObjectAt(other).flags;
    const struct {
        bool keepAspect;
        bool center;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.keepAspect << c.center);
        ApplyPicture(document, PictureSettings{loaded, c.keepAspect, c.center});
        EXPECT_EQ(Object().HasFlag(view_flag::kKeepAspect), c.keepAspect);
        EXPECT_EQ(Object().HasFlag(view_flag::kCenter), c.center);
        EXPECT_TRUE(Object().HasFlag(view_flag::kStretched));
        EXPECT_EQ(document.CurrentPage().ObjectAt(other).flags, otherFlags);
        const std::optional<PictureSettings> shown = SelectedPicture(document);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, (PictureSettings{loaded, c.keepAspect, c.center}));
    }
    // Cleared: no graphic at all, as a new picture object holds.
    const std::string before = Saved();
    ASSERT_TRUE(ApplyPicture(document, PictureSettings{Picture{}, true, true}));
    EXPECT_EQ(Object().picture.kind, GraphicKind::None);
    EXPECT_TRUE(Object().picture.data.empty());
    EXPECT_FALSE(ApplyPicture(document, PictureSettings{Picture{}, true, true}));
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(Saved() == before);

    document.Select({other});
    EXPECT_FALSE(SelectedPicture(document).has_value());
}

TEST_F(PictureEditTest, TheDialogLoadsPreviewsClearsAndAppliesAsOneStep) {
    const std::string before = Saved();
    DesignerPictureEditor editor(document, *SelectedPicture(document), decoder);
    editor.show();
    EXPECT_EQ(editor.Description(), QStringLiteral("Aucune image"));
    EXPECT_FALSE(editor.ClearButton()->isEnabled());
    const QImage blank = editor.PreviewImage();

    // "Charger…" asks for the file, here without a dialog.
    const QString png = Write(QStringLiteral("damier.png"), Encoded(TransparentPicture(), "PNG"));
    editor.chooseFile = [&] { return png; };
    editor.LoadButton()->click();
    EXPECT_EQ(editor.Description(), QStringLiteral("Bitmap de 7 × 5 pixels"));
    EXPECT_TRUE(editor.ClearButton()->isEnabled());
    const QImage keepingAspect = editor.PreviewImage();
    EXPECT_FALSE(keepingAspect == blank);
    // The object is twice as wide as high and the picture 7 x 5: keeping the aspect leaves
    // paper on the right, stretching fills it.
    editor.KeepAspect()->setChecked(false);
    EXPECT_FALSE(editor.PreviewImage() == keepingAspect);
    editor.KeepAspect()->setChecked(true);
    EXPECT_TRUE(editor.PreviewImage() == keepingAspect);
    editor.Center()->setChecked(true);
    EXPECT_FALSE(editor.PreviewImage() == keepingAspect);

    // A file that is no picture is refused; the picture shown stays.
    EXPECT_FALSE(editor.LoadFile(Write(QStringLiteral("notes.png"), "pas une image")));
    EXPECT_EQ(editor.Refusal(),
              QStringLiteral("Le fichier « notes.png » n'est pas une image que le programme sait "
                             "lire (BMP, JPEG, PNG, ICO, WMF ou EMF)"));
    EXPECT_EQ(editor.Description(), QStringLiteral("Bitmap de 7 × 5 pixels"));
    EXPECT_TRUE(Saved() == before);

    const QString wmf = Write(QStringLiteral("plan.wmf"), PlaceableMetafile());
    ASSERT_TRUE(editor.LoadFile(wmf));
    EXPECT_EQ(editor.Refusal(), QString());
    EXPECT_EQ(editor.Description(), QStringLiteral("Métafichier de 100 × 50 pixels"));
    editor.accept();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_TRUE(editor.Changed());
    EXPECT_EQ(Object().picture.kind, GraphicKind::Metafile);
    EXPECT_TRUE(Object().HasFlag(view_flag::kCenter));
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(Saved() == before);
}

TEST_F(PictureEditTest, EffacerEmptiesThePicture) {
    ApplyPicture(
        document,
        PictureSettings{PictureFromFileBytes(PlaceableMetafile(), decoder, "p.wmf"), true, false});
    DesignerPictureEditor editor(document, *SelectedPicture(document), decoder);
    editor.show();
    EXPECT_EQ(editor.Description(), QStringLiteral("Métafichier de 100 × 50 pixels"));
    editor.ClearButton()->click();
    EXPECT_EQ(editor.Description(), QStringLiteral("Aucune image"));
    editor.accept();
    EXPECT_TRUE(editor.Changed());
    EXPECT_TRUE(Object().picture.IsEmpty());
}

}  // namespace
}  // namespace report
