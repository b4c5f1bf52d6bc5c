#include "report/core/designer/template_examples.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "report/core/base/data_folder.h"
#include "report/core/base/message_path.h"
#include "report/core/base/text.h"

namespace report {

std::string ExampleTemplatesFolder(const std::string& programFolder,
                                   const std::function<bool(const std::string&)>& isFolder) {
    const std::string installed =
        InstalledDataFolder(programFolder) + kExamplesFolderName + std::string("/");
    if (isFolder(installed)) return installed;
    std::string own = programFolder;
    if (own.empty() || own.back() != '/') own += '/';
    own += kExamplesFolderName + std::string("/");
    return isFolder(own) ? own : std::string();
}

std::vector<TemplateExample> ListTemplateExamples(const std::string& folder) {
    std::vector<TemplateExample> examples;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (!SameText(path.extension().string(), ".etf") || !it->is_regular_file(error)) continue;
        // Titles are shown as engine texts are: Windows-1252. File names keep no blanks, for
        // the packages and the scripts that handle them.
        std::string title = PathForMessage(path.stem().string());
        std::replace(title.begin(), title.end(), '_', ' ');
        examples.push_back(TemplateExample{std::move(title), path.string()});
    }
    std::sort(examples.begin(), examples.end(),
              [](const TemplateExample& a, const TemplateExample& b) { return a.title < b.title; });
    return examples;
}

}  // namespace report
