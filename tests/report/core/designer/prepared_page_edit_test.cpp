// "Editer la page" without windows: a prepared page opened as a template of one page, edited,
// and kept or dropped by the answer to "Enregistrer les changements ?".
#include "report/core/designer/prepared_page_edit.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "report/core/base/dialogs.h"
#include "report/core/designer/page_designer.h"
#include "report/core/model/memo_view.h"
#include "report/core/model/report.h"
#include "report/core/prepared/prepared_file_error.h"
#include "report/core/prepared/prepared_pages.h"
#include "tests/report/core/designer/designer_fixture.h"

namespace report {
namespace {

using testing::DesignerTest;

class PreparedPageEditTest : public DesignerTest {
  protected:
    PreparedPageEditTest() : report(state), pages(report) {
        Page& paper = report.AddPage();
        paper.leftMargin = 40;
        // Two pages of the draw: the second holds the match to correct.
        for (const auto& texts : {std::vector<std::string>{"Nantes", "Lyon"},
                                  std::vector<std::string>{"Metz", "Nancy", "005"}}) {
            pages.InsertPage(pages.PageCount(), paper);
            int32_t y = 20;
            for (const std::string& text : texts) {
                MemoView memo;
                memo.left = 20;
                memo.top = y;
                memo.width = 200;
                memo.height = 18;
                memo.expandedMemo = {text};
                pages.AppendObject(pages.PageCount() - 1, memo);
                y += 30;
            }
        }
    }

    std::vector<std::string> TextsOf(int index) {
        std::vector<std::string> texts;
        for (const auto& view : pages.ExpandPage(index).Objects())
            texts.push_back(view->memo.empty() ? "" : view->memo.front());
        pages.ReleasePage(index);
        return texts;
    }

    Report report;
    PreparedPages pages;
};

// The designer as a function of the document; the boxes answered from a list.
class ScriptedDesigner final : public PageDesigner {
  public:
    void EditPage(DesignDocument& document) override {
        ++opened;
        if (edit) edit(document);
    }
    std::function<void(DesignDocument&)> edit;
    int opened = 0;
};

class Answers final : public DialogService {
  public:
    int ShowMessage(const std::string& text, const std::string& caption, int flags) override {
        asked.push_back(caption + ": " + text);
        EXPECT_EQ(flags, mb::kYesNo | mb::kIconQuestion);
        return answer;
    }
    bool AskText(const std::string&, const std::string&, std::string&) override { return false; }
    int answer = mr::kNo;
    std::vector<std::string> asked;
};

void Rename(DesignDocument& document, const std::string& from, const std::string& to) {
    for (const auto& view : document.CurrentPage().Objects())
        if (view->memo == StringList{from}) view->memo = {to};
    document.Commit();
}

TEST_F(PreparedPageEditTest, ThePageOpensAsAnUntitledTemplateOfOnePage) {
    DesignDocument document(state);
    OpenPreparedPage(document, pages, 1);
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.Path().empty());
    ASSERT_EQ(document.GetReport().pages.Count(), 1u);
    const Page& page = document.CurrentPage();
    EXPECT_EQ(page.leftMargin, 40);
    ASSERT_EQ(page.ObjectCount(), 3u);
    EXPECT_EQ(page.ObjectAt(0).memo, StringList{"Metz"});
    EXPECT_EQ(page.ObjectAt(2).top, 80);
    // The store is as it was: opening takes a copy.
    EXPECT_EQ(TextsOf(1), (std::vector<std::string>{"Metz", "Nancy", "005"}));
}

TEST_F(PreparedPageEditTest, TheAnswerDecidesWhetherThePageKeepsTheChange) {
    const struct Case {
        const char* what;
        std::function<void(DesignDocument&)> edit;
        int answer;
        bool asked;
        bool stored;
        std::vector<std::string> texts;
    } cases[] = {
        {"changed, Oui",
         [](DesignDocument& d) { Rename(d, "Metz", "FC Metz"); },
         mr::kYes,
         true,
         true,
         {"FC Metz", "Nancy", "005"}},
        {"changed, Non",
         [](DesignDocument& d) { Rename(d, "Metz", "FC Metz"); },
         mr::kNo,
         true,
         false,
         {"Metz", "Nancy", "005"}},
        {"nothing changed", nullptr, mr::kYes, false, false, {"Metz", "Nancy", "005"}},
        {"changed and undone",
         [](DesignDocument& d) {
             Rename(d, "Metz", "FC Metz");
             d.Undo();
         },
         mr::kYes,
         false,
         false,
         {"Metz", "Nancy", "005"}},
        {"an object deleted, Oui",
         [](DesignDocument& d) {
             d.CurrentPage().ClearObjects();
             d.Commit();
         },
         mr::kYes,
         true,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report fresh(state);
        PreparedPages store(fresh);
        // Each case starts from the store of the fixture.
        for (int i = 0; i < pages.PageCount(); ++i) {
            PreparedPage& copy = store.InsertPage(i, report.pages[0]);
            copy.pageData = pages.PageAt(i).pageData;
        }
        ScriptedDesigner designer;
        designer.edit = c.edit;
        Answers answers;
        answers.answer = c.answer;
        EXPECT_EQ(EditPreparedPage(store, 1, designer, answers), c.stored);
        EXPECT_EQ(designer.opened, 1);
        EXPECT_EQ(answers.asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(answers.asked[0], "Confirmation: Enregistrer les changements ?");
        }
        std::vector<std::string> texts;
        for (const auto& view : store.ExpandPage(1).Objects())
            texts.push_back(view->memo.front());
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(store.PageCount(), 2);
        EXPECT_EQ(store.PageAt(0).pageData, pages.PageAt(0).pageData);  // the others untouched
    }
}

TEST_F(PreparedPageEditTest, ADamagedPageIsRefusedAndTheDocumentStaysAsItWas) {
    pages.PageAt(1).pageData += "\x01\x02";  // a record cut short
    DesignDocument document(state);
    const std::string before = document.Serialize(TemplateForm::Binary);
    EXPECT_THROW(OpenPreparedPage(document, pages, 1), PreparedFileError);
    EXPECT_EQ(document.Serialize(TemplateForm::Binary), before);
    ScriptedDesigner designer;
    Answers answers;
    EXPECT_THROW(EditPreparedPage(pages, 1, designer, answers), PreparedFileError);
    EXPECT_EQ(designer.opened, 0);
}

}  // namespace
}  // namespace report
