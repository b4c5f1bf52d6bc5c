#include "report/qt/pdf/pdf_deflate.h"

#include <zlib.h>

#include <stdexcept>

namespace report {

std::string DeflateFast(std::string_view data) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // the bound is enough for one call; anything else is a fault of zlib's
    if (status != Z_STREAM_END) throw std::runtime_error("compression du flux PDF impossible");
    return out;
}

}  // namespace report
