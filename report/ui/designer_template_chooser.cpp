#include "report/ui/designer_template_chooser.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "report/core/designer/design_document.h"
#include "report/core/model/page.h"
#include "report/core/render/page_painter.h"
#include "report/qt/qt_canvas.h"
#include "report/qt/qt_drawing_kit.h"
#include "report/qt/qt_text.h"

namespace report {
namespace {

constexpr int kPreviewHeight = 340;  // screen pixels; the width follows the paper

// The first page of the document, scaled to kPreviewHeight, in designing mode.
QImage PagePicture(const DesignDocument& document, QtDrawingKit& kit) {
    const Page& page = document.GetReport().pages[0];
    const double scale = static_cast<double>(kPreviewHeight) / std::max(1, page.metrics.pageHeight);
    const int width = std::max(1, static_cast<int>(std::lround(page.metrics.pageWidth * scale)));
    QImage image(width, kPreviewHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    QtCanvas canvas(painter);
    PagePaintOptions options;
    options.measuringCanvas = &kit.measuring;
    options.images = &kit.images;
    options.printableArea = page.PrintableArea();
    options.designPage = &page;
    PaintPage(page.Objects(), canvas, 1.0, 1.0, 0, 0, options);
    return image;
}

}  // namespace

DesignerTemplateChooser::DesignerTemplateChooser(ModelState& state, QtDrawingKit& kit,
                                                 std::vector<TemplateExample> examples,
                                                 QWidget* parent)
    : QDialog(parent), state_(state), kit_(kit), examples_(std::move(examples)) {
    setWindowTitle(QStringLiteral("Nouvel état"));
    choices_ = new QListWidget(this);
    choices_->setAccessibleName(QStringLiteral("Modèles"));
    choices_->addItem(QStringLiteral("État vierge"));
    for (const TemplateExample& example : examples_)
        choices_->addItem(ToQString(example.title));
    choices_->setMinimumWidth(240);
    preview_ = new QLabel(this);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(kPreviewHeight * 3 / 4, kPreviewHeight);
    preview_->setAccessibleName(QStringLiteral("Aperçu du modèle"));

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(choices_, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(choices_, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });

    auto* label = new QLabel(QStringLiteral("&Modèle :"), this);
    label->setBuddy(choices_);
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(choices_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(preview_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    choices_->setCurrentRow(0);
    choices_->setFocus();
}

std::string DesignerTemplateChooser::ChosenPath() const {
    const int row = choices_->currentRow();
    if (row <= 0 || row > static_cast<int>(examples_.size())) return {};
    return examples_[static_cast<size_t>(row - 1)].path;
}

void DesignerTemplateChooser::ShowSelected() {
    DesignDocument document(state_);
    const std::string path = ChosenPath();
    try {
        if (path.empty())
            document.New();
        else
            document.Open(path);
        previewImage_ = PagePicture(document, kit_);
        preview_->setPixmap(QPixmap::fromImage(previewImage_));
    } catch (const std::exception& error) {
        // Chosen anyway, opening it says why it cannot be read.
        previewImage_ = QImage();
        preview_->setPixmap(QPixmap());
        preview_->setText(ToQString(error.what()));
    }
}

}  // namespace report
