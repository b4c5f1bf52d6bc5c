#include "report/core/designer/page_designer.h"

namespace report {
namespace {

PageDesigner*& Registered() {
    static PageDesigner* designer = nullptr;
    return designer;
}

}  // namespace

PageDesigner* RegisteredPageDesigner() {
    return Registered();
}

void RegisterPageDesigner(PageDesigner* designer) {
    Registered() = designer;
}

}  // namespace report
