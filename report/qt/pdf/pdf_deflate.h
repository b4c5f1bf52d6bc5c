// zlib compression of PDF streams (FlateDecode).
#pragma once

#include <string>
#include <string_view>

namespace report {

// `data` as one zlib stream at zlib's fastest level: page contents are written once and
// compress to about a fifth even so.
std::string DeflateFast(std::string_view data);

}  // namespace report
