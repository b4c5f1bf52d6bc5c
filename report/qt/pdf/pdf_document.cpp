#include "report/qt/pdf/pdf_document.h"

#include <QDateTime>
#include <QHashFunctions>

namespace report {

PdfDocument::PdfDocument(QIODevice& device, std::string creator)
    : writer_(device), creator_(std::move(creator)) {
    catalog_ = writer_.Reserve();
    pageTree_ = writer_.Reserve();
    resources_ = writer_.Reserve();
    info_ = writer_.Reserve();
}

PdfDocument::FontResource PdfDocument::Font(const QRawFont& raw,
                                            const std::array<uint32_t, 256>& glyphs) {
    auto key = std::make_tuple(raw.familyName(), raw.styleName(), raw.fontTable("head"));
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    FontResource resource;
    resource.name = "F";
    AppendPdfInteger(resource.name, static_cast<int64_t>(fonts_.size()) + 1);
    auto font = std::make_unique<PdfFont>(raw, writer_);
    if (font->Program().IsValid()) {
        resource.font = font.get();
        ownedFonts_.push_back(std::move(font));
    } else {
        outlineFonts_.push_back(std::make_unique<PdfOutlineFont>(raw, glyphs, writer_));
        resource.outline = outlineFonts_.back().get();
    }
    return fonts_.emplace(std::move(key), resource).first->second;
}

std::string PdfDocument::Image(const DecodedImage& image) {
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    const auto* bytes = reinterpret_cast<const char*>(image.pixels.data());
    // A picture painted on every page is hashed on every page: Qt's hash (with the
    // processor's AES instructions where there are some) twice, 128 bits, not a digest.
    const size_t length = count * 4;
    QByteArray key = QByteArray::number(image.width) + "x" + QByteArray::number(image.height) +
                     ":" + QByteArray::number(qHashBits(bytes, length, 0x5EED)) + ":" +
                     QByteArray::number(qHashBits(bytes, length, 0x7A11));
    auto found = images_.find(key);
    if (found != images_.end()) return found->second.second;

    std::string rgb, alpha;
    rgb.reserve(count * 3);
    alpha.reserve(count);
    bool opaque = true;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pixel = image.pixels[i];
        rgb.push_back(static_cast<char>((pixel >> 16) & 0xFF));
        rgb.push_back(static_cast<char>((pixel >> 8) & 0xFF));
        rgb.push_back(static_cast<char>(pixel & 0xFF));
        alpha.push_back(static_cast<char>(pixel >> 24));
        opaque = opaque && (pixel >> 24) == 0xFF;
    }
    const int object = writer_.Reserve();
    std::string size = "/Width ";
    AppendPdfInteger(size, image.width);
    size += "/Height ";
    AppendPdfInteger(size, image.height);
    size += "/BitsPerComponent 8";
    std::string entries = "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceRGB";
    if (!opaque) {
        const int mask = writer_.Reserve();
        writer_.WriteDeflatedStream(
            mask, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray", alpha);
        entries += "/SMask ";
        AppendPdfReference(entries, mask);
    }
    writer_.WriteDeflatedStream(object, entries, rgb);
    std::string name = "Im";
    AppendPdfInteger(name, static_cast<int64_t>(images_.size()) + 1);
    images_.emplace(std::move(key), std::make_pair(object, name));
    return name;
}

void PdfDocument::AddPage(double widthPoints, double heightPoints, std::string_view content) {
    const int contents = writer_.Reserve();
    writer_.WriteDeflatedStream(contents, "", content);
    const int page = writer_.Reserve();
    std::string body = "<</Type/Page/Parent ";
    AppendPdfReference(body, pageTree_);
    body += "/MediaBox[0 0 ";
    AppendPdfNumber(body, widthPoints);
    body += ' ';
    AppendPdfNumber(body, heightPoints);
    body += "]/Resources ";
    AppendPdfReference(body, resources_);
    body += "/Contents ";
    AppendPdfReference(body, contents);
    body += ">>";
    writer_.WriteObject(page, body);
    pages_.push_back(page);
}

namespace {

// A PDF text string: ASCII as it is, with the delimiters escaped.
std::string PdfLiteral(const std::string& text) {
    std::string out = "(";
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127) out += c;
    }
    return out + ")";
}

}  // namespace

bool PdfDocument::Finish() {
    for (const auto& font : ownedFonts_)
        font->Write(writer_);
    for (const auto& font : outlineFonts_)
        font->Write(writer_);
    std::string body = "<</Font<<";
    for (const auto& [key, resource] : fonts_) {
        body += '/' + resource.name + ' ';
        AppendPdfReference(body, resource.font != nullptr ? resource.font->FontObject()
                                                          : resource.outline->FontObject());
    }
    body += ">>/XObject<<";
    for (const auto& [key, image] : images_) {
        body += '/' + image.second + ' ';
        AppendPdfReference(body, image.first);
    }
    // stroke adjustment: thin lines keep a whole number of device dots, as Qt's writer asks
    body += ">>/ExtGState<</GS0<</Type/ExtGState/SA true/SM 0.02>>>>/ProcSet[/PDF/Text/ImageC]>>";
    writer_.WriteObject(resources_, body);

    body = "<</Type/Pages/Kids[";
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (i > 0) body += ' ';
        AppendPdfReference(body, pages_[i]);
    }
    body += "]/Count ";
    AppendPdfInteger(body, static_cast<int64_t>(pages_.size()));
    body += ">>";
    writer_.WriteObject(pageTree_, body);

    body = "<</Type/Catalog/Pages ";
    AppendPdfReference(body, pageTree_);
    body += ">>";
    writer_.WriteObject(catalog_, body);

    const QString date = QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss");
    body = "<</Creator" + PdfLiteral(creator_) + "/Producer" + PdfLiteral(creator_) +
           "/CreationDate(D:" + date.toStdString() + "Z)>>";
    writer_.WriteObject(info_, body);
    return writer_.Finish(catalog_, info_);
}

}  // namespace report
