// The designer window as the preview's page editor ("Editer la page"): the program and
// etat-concepteur register one at start (RegisterPageDesigner).
#pragma once

#include <functional>

#include "report/core/designer/page_designer.h"

namespace report {

class DesignerWindow;
class EngineCore;

class DesignerPageEditor final : public PageDesigner {
  public:
    // Not owned; it must outlive the editor.
    explicit DesignerPageEditor(EngineCore& core);

    // A designer window on the page, modal over the active window; returns once it is closed.
    void EditPage(DesignDocument& document) override;

    // Called once the window is on screen (tests edit the page and close it here).
    std::function<void(DesignerWindow& window)> onShown;

  private:
    EngineCore& core_;
};

}  // namespace report
