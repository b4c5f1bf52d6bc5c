#include "report/core/designer/prepared_page_edit.h"

#include "report/core/base/dialogs.h"
#include "report/core/base/engine_strings.h"
#include "report/core/designer/design_document.h"
#include "report/core/designer/page_designer.h"
#include "report/core/model/model_state.h"
#include "report/core/model/report.h"
#include "report/core/prepared/page_data.h"
#include "report/core/prepared/prepared_pages.h"

namespace report {

void OpenPreparedPage(DesignDocument& document, PreparedPages& pages, int index) {
    const PreparedPage& record = pages.PageAt(index);
    ModelState& state = pages.OwnerReport().State();
    auto views = ReadPageObjects(record.pageData, state.factory, index + 1);
    auto report = std::make_unique<Report>(state);
    Page& page = report->pages.Add(pages.BlankPageLike(index, report.get()));
    for (auto& view : views)
        page.Add(std::move(view));
    document.Adopt(std::move(report));
}

void StorePreparedPage(DesignDocument& document, PreparedPages& pages, int index) {
    Page& edited = document.GetReport().pages[0];
    Page& live = pages.ExpandPage(index);
    live.ClearObjects();
    while (edited.ObjectCount() > 0)
        live.Add(edited.Remove(edited.ObjectAt(0)));
    pages.StorePage(index);
    pages.ReleasePage(index);
}

bool EditPreparedPage(PreparedPages& pages, int index, PageDesigner& designer,
                      DialogService& dialogs) {
    DesignDocument document(pages.OwnerReport().State());
    OpenPreparedPage(document, pages, index);
    designer.EditPage(document);
    bool stored = false;
    if (document.Modified() && dialogs.ShowMessage(EngineText("preview.save_changes") + " ?",
                                                   EngineText("preview.confirm_caption"),
                                                   mb::kYesNo | mb::kIconQuestion) == mr::kYes) {
        StorePreparedPage(document, pages, index);
        stored = true;
    }
    pages.ReleasePage(index);
    return stored;
}

}  // namespace report
