// "Nouveau" from an example: where the examples are found, which files are offered, and the
// copy that opens without a name.
#include "report/core/designer/template_examples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "report/core/base/errors.h"
#include "report/core/base/whole_file.h"
#include "report/core/designer/design_commands.h"
#include "report/core/designer/design_document.h"
#include "report/core/model/page.h"
#include "tests/report/core/designer/designer_fixture.h"

namespace report {
namespace {

using testing::DesignerTest;
using testing::FixturePath;

TEST(TemplateExamplesTest, TheInstalledExamplesComeBeforeTheProgramFoldersOwn) {
    const struct {
        const char* program;
        std::set<std::string> folders;
        const char* found;
    } cases[] = {
        {"/usr/bin/",
         {"/usr/share/tombage/modeles/", "/usr/bin/modeles/"},
         "/usr/share/tombage/modeles/"},
        {"/usr/bin", {"/usr/share/tombage/modeles/"}, "/usr/share/tombage/modeles/"},
        {"/home/a/tombage/", {"/home/a/tombage/modeles/"}, "/home/a/tombage/modeles/"},
        {"/home/a/tombage", {"/home/a/tombage/modeles/"}, "/home/a/tombage/modeles/"},
        // a data folder of another installation's layout without examples is passed over
        {"/opt/t/bin/", {"/opt/t/share/tombage/", "/opt/t/bin/modeles/"}, "/opt/t/bin/modeles/"},
        {"/opt/t/bin/", {"/opt/t/share/tombage/"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(
            ExampleTemplatesFolder(
                c.program, [&](const std::string& path) { return c.folders.count(path) > 0; }),
            c.found);
    }
}

TEST_F(DesignerTest, TheTemplatesOfTheFolderAreOfferedByName) {
    const std::filesystem::path examples = folder / "modeles";
    std::filesystem::create_directories(examples / "Dossier.etf");
    for (const char* name : {"Liste_simple.etf", "Etiquettes.ETF", "Notes.txt",
                             "Liste_avec_groupes.etf", "Brouillon.json"})
        std::ofstream(examples / name) << "x";
    std::string offered;
    for (const TemplateExample& example : ListTemplateExamples(examples.string() + "/"))
        offered +=
            example.title + " <" + std::filesystem::path(example.path).filename().string() + ">|";
    EXPECT_EQ(offered,
              "Etiquettes <Etiquettes.ETF>|Liste avec groupes <Liste_avec_groupes.etf>|"
              "Liste simple <Liste_simple.etf>|");
    EXPECT_TRUE(ListTemplateExamples(Temp("absent/")).empty());
}

TEST_F(DesignerTest, ACopyOfAnExampleOpensWithoutANameAndLeavesTheExampleAlone) {
    const std::string example = FixturePath("v24.etf");
    const std::string bytes = ReadWholeFile(example);
    DesignDocument opened(state);
    opened.Open(example);

    DesignDocument document(state);
    InsertObject(document, ObjectKind::Text, {10, 10, 50, 30});
    document.Commit();
    document.NewFrom(example);
    EXPECT_TRUE(document.Path().empty());
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_TRUE(document.Serialize(TemplateForm::Binary) == opened.Serialize(TemplateForm::Binary));
    // Saved under its own name, the example is untouched.
    InsertObject(document, ObjectKind::Text, {10, 40, 50, 60});
    document.Commit();
    document.Save(Temp("copie.etf"));
    EXPECT_EQ(document.Path(), Temp("copie.etf"));
    EXPECT_TRUE(ReadWholeFile(example) == bytes);

    // One that cannot be read leaves the document as it was.
    const std::string before = document.Serialize(TemplateForm::Binary);
    EXPECT_THROW(document.NewFrom(Temp("absent.etf")), FileOpenError);
    EXPECT_EQ(document.Path(), Temp("copie.etf"));
    EXPECT_TRUE(document.Serialize(TemplateForm::Binary) == before);
}

}  // namespace
}  // namespace report
