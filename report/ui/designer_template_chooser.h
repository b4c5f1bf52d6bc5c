// The template chooser of "Nouveau": a blank template, or a copy of one of the example
// templates the programs ship; the first page of the one selected is shown as the designer
// shows it.
#pragma once

#include <QDialog>
#include <QImage>
#include <string>
#include <vector>

#include "report/core/designer/template_examples.h"

class QLabel;
class QListWidget;

namespace report {

class ModelState;
struct QtDrawingKit;

class DesignerTemplateChooser : public QDialog {
    Q_OBJECT
  public:
    // `state` and `kit` must outlive the dialog. The blank template comes first and is
    // selected.
    DesignerTemplateChooser(ModelState& state, QtDrawingKit& kit,
                            std::vector<TemplateExample> examples, QWidget* parent = nullptr);

    QListWidget* Choices() const { return choices_; }
    // The example chosen, empty for the blank template.
    std::string ChosenPath() const;
    // The first page of the template selected, as shown now; a blank page for the blank
    // template, an empty image when the example cannot be read.
    QImage PreviewImage() const { return previewImage_; }

  private:
    void ShowSelected();

    ModelState& state_;
    QtDrawingKit& kit_;
    std::vector<TemplateExample> examples_;
    QListWidget* choices_ = nullptr;
    QLabel* preview_ = nullptr;
    QImage previewImage_;
};

}  // namespace report
