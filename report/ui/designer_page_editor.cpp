#include "report/ui/designer_page_editor.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "report/ui/designer_window.h"

namespace report {

DesignerPageEditor::DesignerPageEditor(EngineCore& core) : core_(core) {}

void DesignerPageEditor::EditPage(DesignDocument& document) {
    DesignerWindow window(document, core_, QApplication::activeWindow());
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&window, &DesignerWindow::closed, &loop, &QEventLoop::quit);
    window.show();
    if (onShown) QTimer::singleShot(0, &window, [this, &window] { onShown(window); });
    loop.exec();
}

}  // namespace report
