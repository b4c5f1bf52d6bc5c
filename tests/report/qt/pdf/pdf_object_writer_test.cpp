#include "report/qt/pdf/pdf_object_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <string>

namespace report::testing {
namespace {

TEST(PdfObjectWriterTest, WritesNumbersAsPdfReadsThem) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {12, "12"},
                 {-7, "-7"},
                 {0.5, "0.5"},
                 {-0.25, "-0.25"},
                 {1108.140625, "1108.1406"},
                 {0.06, "0.06"},
                 {2.00001, "2"},
                 {-0.00001, "0"},
                 {1e20, "100000000000000"},
                 {9999.99999, "10000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        AppendPdfNumber(out, c.value);
        EXPECT_EQ(out, c.text);
    }
}

// The offset of object n in the cross-reference table, read back from the file's text.
long long XrefOffset(const std::string& pdf, int object) {
    const size_t xref = pdf.rfind("\nxref\n") + 1;
    const size_t first = pdf.find('\n', pdf.find('\n', xref + 5) + 1) + 1;  // after object 0
    return std::stoll(pdf.substr(first + static_cast<size_t>(object - 1) * 20, 10));
}

TEST(PdfObjectWriterTest, TheCrossReferenceFindsEveryObject) {
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    PdfObjectWriter writer(device);
    const int catalog = writer.Reserve();
    const int pages = writer.Reserve();
    const int info = writer.Reserve();
    const int content = writer.Reserve();
    // larger than what the writer keeps before writing, so that it goes straight through
    const std::string big(600 * 1024, 'x');
    writer.WriteStream(content, "", big);
    writer.WriteDeflatedStream(writer.Reserve(), "/Type/Test", "BT ET");
    writer.WriteObject(pages, "<</Type/Pages/Kids[]/Count 0>>");
    writer.WriteObject(catalog, "<</Type/Catalog/Pages 2 0 R>>");
    writer.WriteObject(info, "<<>>");
    ASSERT_TRUE(writer.Finish(catalog, info));
    const std::string pdf(bytes.constData(), static_cast<size_t>(bytes.size()));
    EXPECT_EQ(pdf.substr(0, 8), "%PDF-1.4");
    for (int object = 1; object <= 5; ++object) {
        SCOPED_TRACE(object);
        const auto offset = static_cast<size_t>(XrefOffset(pdf, object));
        EXPECT_EQ(pdf.substr(offset, std::to_string(object).size() + 6),
                  std::to_string(object) + " 0 obj");
    }
    const size_t startxref = pdf.rfind("startxref\n");
    EXPECT_EQ(std::stoull(pdf.substr(startxref + 10)), pdf.rfind("\nxref\n") + 1);
    EXPECT_NE(pdf.find("/Length 614400>>"), std::string::npos);
    // the deflated stream inflates back to what was given
    const size_t data = pdf.find("stream\n", pdf.find("/Type/Test")) + 7;
    const size_t end = pdf.find("\nendstream", data);
    // (qUncompress wants the length first)
    const QByteArray zlib = QByteArray("\0\0\0\x05", 4) +
                            QByteArray(pdf.data() + data, static_cast<qsizetype>(end - data));
    EXPECT_EQ(qUncompress(zlib), QByteArray("BT ET"));
}

TEST(PdfObjectWriterTest, FailsWhenAnObjectIsMissingOrTheDeviceRefuses) {
    {
        QByteArray bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::WriteOnly);
        PdfObjectWriter writer(device);
        const int catalog = writer.Reserve();
        writer.Reserve();  // never written
        writer.WriteObject(catalog, "<<>>");
        EXPECT_FALSE(writer.Finish(catalog, catalog));
    }
    {
        QByteArray bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);  // refuses every write
        PdfObjectWriter writer(device);
        const int catalog = writer.Reserve();
        writer.WriteObject(catalog, "<<>>");
        EXPECT_FALSE(writer.Finish(catalog, catalog));
    }
}

}  // namespace
}  // namespace report::testing
