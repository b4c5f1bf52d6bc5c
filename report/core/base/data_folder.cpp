#include "report/core/base/data_folder.h"

namespace report {

std::string InstalledDataFolder(const std::string& programFolder) {
    std::string folder = programFolder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    folder.pop_back();
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return "share/tombage/";
    return folder.substr(0, slash + 1) + "share/tombage/";
}

}  // namespace report
