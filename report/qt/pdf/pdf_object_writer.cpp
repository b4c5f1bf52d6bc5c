#include "report/qt/pdf/pdf_object_writer.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "report/qt/pdf/pdf_deflate.h"

namespace report {

namespace {

// Bytes kept before they go to the device: few, large writes.
constexpr size_t kFlushBytes = 256 * 1024;

}  // namespace

void AppendPdfInteger(std::string& out, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

char* WritePdfNumber(char* out, double value) {
    if (!std::isfinite(value)) value = 0;
    // in ten-thousandths, written as an integer with the point put in
    if (std::fabs(value) >= 1e14) value = std::copysign(1e14, value);
    const auto units = static_cast<int64_t>(std::llround(value * 10000));
    if (units < 0) *out++ = '-';
    const uint64_t magnitude = units < 0 ? -static_cast<uint64_t>(units) : units;
    out = std::to_chars(out, out + 16, magnitude / 10000).ptr;
    uint64_t fraction = magnitude % 10000;
    if (fraction == 0) return out;
    char digits[5] = {'.', '0', '0', '0', '0'};
    int length = 5;
    for (int i = 4; i >= 1; --i, fraction /= 10)
        digits[i] = static_cast<char>('0' + fraction % 10);
    while (digits[length - 1] == '0')
        --length;
    for (int i = 0; i < length; ++i)
        *out++ = digits[i];
    return out;
}

void AppendPdfNumber(std::string& out, double value) {
    char digits[kMaxPdfNumber];
    out.append(digits, WritePdfNumber(digits, value));
}

void AppendPdfReference(std::string& out, int object) {
    AppendPdfInteger(out, object);
    out.append(" 0 R");
}

PdfObjectWriter::PdfObjectWriter(QIODevice& device) : device_(device) {
    // the binary comment tells transfer programs the file is not text
    pending_.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfObjectWriter::Reserve() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size());
}

void PdfObjectWriter::Begin(int object) {
    offsets_[static_cast<size_t>(object) - 1] = BytesWritten();
    AppendPdfInteger(pending_, object);
    pending_.append(" 0 obj\n");
}

void PdfObjectWriter::WriteObject(int object, std::string_view body) {
    Begin(object);
    pending_.append(body);
    pending_.append("\nendobj\n");
    FlushPending(false);
}

void PdfObjectWriter::WriteStream(int object, std::string_view dictionary, std::string_view data) {
    Begin(object);
    pending_.append("<<");
    pending_.append(dictionary);
    pending_.append("/Length ");
    AppendPdfInteger(pending_, static_cast<int64_t>(data.size()));
    pending_.append(">>\nstream\n");
    if (data.size() >= kFlushBytes) {
        // a large stream goes straight to the device, not through the buffer
        FlushPending(true);
        if (!failed_ && device_.write(data.data(), static_cast<qint64>(data.size())) !=
                            static_cast<qint64>(data.size()))
            failed_ = true;
        written_ += data.size();
    } else {
        pending_.append(data);
    }
    pending_.append("\nendstream\nendobj\n");
    FlushPending(false);
}

void PdfObjectWriter::WriteDeflatedStream(int object, std::string_view dictionary,
                                          std::string_view data) {
    const std::string deflated = DeflateFast(data);
    std::string entries(dictionary);
    entries.append("/Filter/FlateDecode");
    WriteStream(object, entries, deflated);
}

void PdfObjectWriter::FlushPending(bool always) {
    if (pending_.empty() || (!always && pending_.size() < kFlushBytes)) return;
    if (!failed_ && device_.write(pending_.data(), static_cast<qint64>(pending_.size())) !=
                        static_cast<qint64>(pending_.size()))
        failed_ = true;
    written_ += pending_.size();
    pending_.clear();
}

bool PdfObjectWriter::Finish(int catalog, int info) {
    const uint64_t xref = BytesWritten();
    pending_.append("xref\n0 ");
    AppendPdfInteger(pending_, static_cast<int64_t>(offsets_.size()) + 1);
    pending_.append("\n0000000000 65535 f \n");
    for (uint64_t offset : offsets_) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                      static_cast<unsigned long long>(offset));
        pending_.append(entry, 20);
        FlushPending(false);
    }
    pending_.append("trailer\n<</Size ");
    AppendPdfInteger(pending_, static_cast<int64_t>(offsets_.size()) + 1);
    pending_.append("/Root ");
    AppendPdfReference(pending_, catalog);
    pending_.append("/Info ");
    AppendPdfReference(pending_, info);
    // the file's identifier, from its time and size: one file, one identifier
    char id[40];
    const auto now =
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(now),
                  static_cast<unsigned long long>(xref * 0x9E3779B97F4A7C15ull));
    pending_.append("/ID[<");
    pending_.append(id, 32);
    pending_.append("><");
    pending_.append(id, 32);
    pending_.append(">]>>\nstartxref\n");
    AppendPdfInteger(pending_, static_cast<int64_t>(xref));
    pending_.append("\n%%EOF\n");
    FlushPending(true);
    for (uint64_t offset : offsets_)
        if (offset == 0) return false;  // a reserved object never written
    return !failed_;
}

}  // namespace report
