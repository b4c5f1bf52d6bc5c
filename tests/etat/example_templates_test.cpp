// The example templates that the designer offers for "Nouveau", as the build lays them out
// beside the programs: each is built with `etat build --text` on values written here (or on
// the values shipped with them) and its pages are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/etat/run_command.h"

namespace {

using etat_test::RunCommand;

struct Output {
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
    std::string text;
};
using Pages = std::vector<std::vector<Output>>;

std::string ExamplesFolder() {
    const char* binary = std::getenv("TOMBAGE_BINARY_DIR");
    return std::string(binary != nullptr ? binary : ".") + "/tombage/modeles/";
}

std::string Temp(const std::string& name) {
    return ::testing::TempDir() + "/" + name;
}

// `etat build TEMPLATE --values VALUES --text`, read back page by page.
Pages Build(const std::string& example, const std::string& values) {
    ::testing::internal::CaptureStdout();
    int status = -1;
    try {
        status = RunCommand("build",
                            {ExamplesFolder() + example + ".etf", "--values", values, "--text"});
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out;
    Pages pages;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("page ", 0) == 0) {
            pages.emplace_back();
            continue;
        }
        // "  Name left,top widthxheight: text"
        Output output;
        std::istringstream fields(line);
        char comma = 0, times = 0;
        fields >> output.name >> output.left >> comma >> output.top >> output.width >> times >>
            output.height;
        const size_t colon = line.find(": ");
        if (pages.empty() || !fields || colon == std::string::npos) {
            ADD_FAILURE() << "unexpected line " << line;
            continue;
        }
        output.text = line.substr(colon + 2);
        pages.back().push_back(output);
    }
    return pages;
}

std::vector<Output> Named(const std::vector<Output>& page, const std::string& name) {
    std::vector<Output> found;
    for (const Output& output : page)
        if (output.name == name) found.push_back(output);
    return found;
}

std::string Texts(const std::vector<Output>& outputs) {
    std::string texts;
    for (const Output& output : outputs)
        texts += output.text + "|";
    return texts;
}

// Values of `count` teams: "Equipe 1" … with their address.
std::string WriteTeams(const std::string& name, int count) {
    const std::string path = Temp(name);
    std::ofstream file(path, std::ios::binary);
    file << "Equipe;Ville;Points;Adresse;CodePostal\r\n";
    for (int i = 1; i <= count; ++i)
        file << "Equipe " << i << ";Ville " << (i % 4) << ";" << i << ";" << i << " rue Haute;"
             << 10000 + i << "\r\n";
    return path;
}

TEST(ExampleTemplates, TheSimpleListRunsOverPagesWithItsHeaderAndFooterOnEach) {
    const Pages pages = Build("Liste_simple", WriteTeams("liste.csv", 60));
    ASSERT_EQ(pages.size(), 2u);
    std::string teams;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const std::vector<Output>& page = pages[p];
        // The title on the first page only; the column titles and the page number on each.
        EXPECT_EQ(Texts(Named(page, "MemoTitre")), p == 0 ? "Liste des équipes|" : "");
        EXPECT_EQ(Texts(Named(page, "MemoEquipeTitre")), "Equipe|");
        const std::vector<Output> footer = Named(page, "MemoPage");
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_EQ(footer[0].text, "Page " + std::to_string(p + 1));
        const int header = Named(page, "MemoEquipeTitre")[0].top;
        for (const Output& row : Named(page, "MemoEquipe")) {
            EXPECT_GT(row.top, header);
            EXPECT_LE(row.top + row.height, footer[0].top);
            teams += row.text + "|";
        }
        EXPECT_EQ(Named(page, "MemoEquipe").size(), Named(page, "MemoPoints").size());
    }
    std::string expected;
    for (int i = 1; i <= 60; ++i)
        expected += "Equipe " + std::to_string(i) + "|";
    EXPECT_EQ(teams, expected);
}

TEST(ExampleTemplates, TheGroupedListTotalsEachTownAndTheWhole) {
    // The values shipped beside the examples: ten teams of four towns, in town order.
    const Pages pages = Build("Liste_avec_groupes_et_totaux", ExamplesFolder() + "equipes.csv");
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<Output>& page = pages[0];
    EXPECT_EQ(Texts(Named(page, "MemoVille")), "Lyon|Metz|Nancy|Toulouse|");
    EXPECT_EQ(Texts(Named(page, "MemoTotalVille")),
              "Total Lyon (3 équipes)|Total Metz (2 équipes)|Total Nancy (2 équipes)|"
              "Total Toulouse (3 équipes)|");
    // Lyon 12 + 9 + 7, Metz 15 + 6, Nancy 10 + 8, Toulouse 14 + 11 + 5.
    EXPECT_EQ(Texts(Named(page, "MemoSommeVille")), "28|21|18|30|");
    EXPECT_EQ(Texts(Named(page, "MemoTotal")), "Total général : 10 équipes|");
    EXPECT_EQ(Texts(Named(page, "MemoSomme")), "97|");
    // Each town's teams lie between its heading and its total.
    std::vector<std::string> order;
    for (const Output& output : page)
        if (output.name == "MemoVille" || output.name == "MemoEquipe" ||
            output.name == "MemoTotalVille")
            order.push_back(output.text);
    EXPECT_EQ(order.size(), 4u + 10u + 4u);
    EXPECT_EQ(order[0], "Lyon");
    EXPECT_EQ(order[4], "Total Lyon (3 équipes)");
    EXPECT_EQ(order[5], "Metz");
    // Down the page in the order printed, the page number last.
    for (size_t i = 1; i < page.size(); ++i) {
        SCOPED_TRACE(page[i].name);
        EXPECT_GE(page[i].top, page[i - 1].top);
    }
}

TEST(ExampleTemplates, TheLabelsFillThreeColumnsThenTheNextPage) {
    const Pages pages = Build("Etiquettes_en_colonnes", WriteTeams("etiquettes.csv", 25));
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<Output> first = Named(pages[0], "MemoEquipe");
    ASSERT_EQ(first.size(), 24u);
    ASSERT_EQ(Named(pages[1], "MemoEquipe").size(), 1u);
    EXPECT_EQ(Named(pages[1], "MemoEquipe")[0].text, "Equipe 25");
    const std::vector<Output> addresses = Named(pages[0], "MemoAdresse");
    ASSERT_EQ(addresses.size(), 24u);
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const std::string number = std::to_string(i + 1);
        EXPECT_EQ(first[i].text, "Equipe " + number);
        EXPECT_EQ(addresses[i].text, number + " rue Haute|" + std::to_string(10001 + i) +
                                         " Ville " + std::to_string((i + 1) % 4));
        // Left to right, then the next row: the same three columns on each row.
        EXPECT_EQ(first[i].left, first[i % 3].left);
        EXPECT_EQ(first[i].top, first[(i / 3) * 3].top);
        if (i % 3 > 0) {
            EXPECT_GE(first[i].left, first[i - 1].left + first[i - 1].width);
        }
        if (i >= 3) {
            EXPECT_GT(first[i].top, first[i - 3].top);
        }
    }
}

}  // namespace
