#include "report/qt/pdf/pdf_deflate.h"

#include <zlib.h>

#include <new>
#include <stdexcept>

namespace report {

namespace {

// One compressor reset for each stream: its tables are set up once, not for every page.
class Compressor {
  public:
    Compressor() {
        if (deflateInit(&stream_, Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();
    }
    ~Compressor() { deflateEnd(&stream_); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    std::string Deflate(std::string_view data) {
        deflateReset(&stream_);
        std::string out(deflateBound(&stream_, static_cast<uLong>(data.size())), '\0');
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream_.avail_in = static_cast<uInt>(data.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out.data());
        stream_.avail_out = static_cast<uInt>(out.size());
        const int status = deflate(&stream_, Z_FINISH);
        out.resize(stream_.total_out);
        // the bound is enough for one call; anything else is a fault of zlib's
        if (status != Z_STREAM_END) throw std::runtime_error("compression du flux PDF impossible");
        return out;
    }

  private:
    z_stream stream_{};
};

}  // namespace

std::string DeflateFast(std::string_view data) {
    thread_local Compressor compressor;
    return compressor.Deflate(data);
}

}  // namespace report
