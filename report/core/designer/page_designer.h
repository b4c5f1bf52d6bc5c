// The report designer as the preview reaches it for "Editer la page". A program that has a
// designer registers it at start; without one the preview offers no page editing.
#pragma once

namespace report {

class DesignDocument;

class PageDesigner {
  public:
    virtual ~PageDesigner() = default;
    // Shows the designer modally on `document` (a prepared page opened as a template of one
    // page) and returns once it is closed. Whether the user changed the page is the
    // document's Modified.
    virtual void EditPage(DesignDocument& document) = 0;
};

// The designer registered for the run, or nullptr.
PageDesigner* RegisteredPageDesigner();
// Registers a designer (not owned; it must outlive its use); nullptr withdraws it.
void RegisterPageDesigner(PageDesigner* designer);

}  // namespace report
