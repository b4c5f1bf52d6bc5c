// A PDF file written object after object: each object goes to the device when it is complete,
// only the offsets are kept for the cross-reference table written at the end.
//
// Numbers in content are written with at most four decimals, which is far below a printer dot
// in the units the canvas uses (1/1200 inch).
#pragma once

#include <QIODevice>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// Appends `value` in PDF syntax: an integer when it is one, else up to four decimals.
void AppendPdfNumber(std::string& out, double value);
// The same written at `out`, kMaxPdfNumber characters at most; returns the end.
inline constexpr size_t kMaxPdfNumber = 24;
char* WritePdfNumber(char* out, double value);
void AppendPdfInteger(std::string& out, int64_t value);
// "n 0 R"
void AppendPdfReference(std::string& out, int object);

class PdfObjectWriter {
  public:
    // Writes the header. The device stays the caller's and must outlive the writer.
    explicit PdfObjectWriter(QIODevice& device);
    PdfObjectWriter(const PdfObjectWriter&) = delete;
    PdfObjectWriter& operator=(const PdfObjectWriter&) = delete;

    // A number for an object written later; every reserved number must be written by Finish.
    int Reserve();
    // An object whose body is `body` (a dictionary, array or other direct value).
    void WriteObject(int object, std::string_view body);
    // A stream object: `dictionary` holds the entries but /Length, which is added; `data` is
    // written as it is (already filtered if the entries say so).
    void WriteStream(int object, std::string_view dictionary, std::string_view data);
    // A stream compressed with Flate first.
    void WriteDeflatedStream(int object, std::string_view dictionary, std::string_view data);
    // The cross-reference table and trailer. False when the device refused some bytes.
    bool Finish(int catalog, int info);
    uint64_t BytesWritten() const { return written_ + pending_.size(); }

  private:
    void Begin(int object);
    void FlushPending(bool always);

    QIODevice& device_;
    std::string pending_;
    uint64_t written_ = 0;
    std::vector<uint64_t> offsets_;  // of object n at n - 1; 0 until written
    bool failed_ = false;
};

}  // namespace report
