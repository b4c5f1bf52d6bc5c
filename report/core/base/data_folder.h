// Where an installed copy keeps its shared files.
#pragma once

#include <string>

namespace report {

// The installation's data folder beside a program folder: "/usr/bin/" gives
// "/usr/share/tombage/". Folders may lack their trailing "/"; the result has it.
std::string InstalledDataFolder(const std::string& programFolder);

}  // namespace report
