// The example templates that the designer offers for "Nouveau": the templates (.etf) of a
// folder that the programs ship, each named by its file name with blanks for underscores.
//
// Paths are native (UTF-8 on Linux); titles are Windows-1252.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace report {

struct TemplateExample {
    std::string title;  // the file name without ".etf": "Liste_simple.etf" gives "Liste simple"
    std::string path;
};

// The examples' folder name inside the shared files, and the sample values shipped with them
// (semicolon-separated, for the designer's preview).
inline constexpr const char* kExamplesFolderName = "modeles";
inline constexpr const char* kExampleValuesName = "equipes.csv";

// Where the examples are for a program folder, with its trailing "/": the installation's
// (<prefix>/share/tombage/modeles/ beside <prefix>/bin/) when that folder exists, else the
// program folder's own modeles/ (the build's layout and a portable copy's) when it exists;
// empty when neither does. `isFolder` answers whether a path is a folder.
std::string ExampleTemplatesFolder(const std::string& programFolder,
                                   const std::function<bool(const std::string&)>& isFolder);

// The templates of the folder, sorted by title; none when the folder cannot be read.
std::vector<TemplateExample> ListTemplateExamples(const std::string& folder);

}  // namespace report
