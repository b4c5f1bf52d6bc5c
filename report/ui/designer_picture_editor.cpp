#include "report/ui/designer_picture_editor.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "report/core/designer/design_document.h"
#include "report/core/render/image_decoder.h"
#include "report/core/render/metafile_player.h"
#include "report/core/render/page_painter.h"
#include "report/qt/qt_canvas.h"
#include "report/qt/qt_text.h"
#include "report/ui/designer_dialog_frame.h"

namespace report {
namespace {

constexpr int kPreviewSide = 220;  // screen pixels
constexpr int kPreviewMargin = 10;

// The first selected picture object, whose size and Stretched flag the preview takes.
const View* PreviewObject(const DesignDocument& document) {
    for (const View* view : document.SelectedViews())
        if (dynamic_cast<const PictureView*>(view) != nullptr) return view;
    return nullptr;
}

}  // namespace

DesignerPictureEditor::DesignerPictureEditor(DesignDocument& document,
                                             const PictureSettings& settings,
                                             const ImageDecoder& decoder, QWidget* parent)
    : QDialog(parent), document_(document), decoder_(decoder), picture_(settings.picture) {
    if (const View* shape = PreviewObject(document)) {
        if (shape->width > 0 && shape->height > 0) objectSize_ = QSize(shape->width, shape->height);
        stretched_ = shape->HasFlag(view_flag::kStretched);
    }
    setWindowTitle(QStringLiteral("Image"));
    auto* body = new QWidget(this);
    preview_ = new QLabel(body);
    preview_->setFixedSize(kPreviewSide, kPreviewSide);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setAccessibleName(QStringLiteral("Aperçu de l'image"));
    description_ = new QLabel(body);
    load_ = new QPushButton(QStringLiteral("&Charger…"), body);
    clear_ = new QPushButton(QStringLiteral("&Effacer"), body);
    keepAspect_ = new QCheckBox(QStringLiteral("Garder les &proportions"), body);
    keepAspect_->setChecked(settings.keepAspect);
    center_ = new QCheckBox(QStringLiteral("C&entrer"), body);
    center_->setChecked(settings.center);

    auto* side = new QVBoxLayout;
    side->addWidget(load_);
    side->addWidget(clear_);
    side->addSpacing(12);
    side->addWidget(keepAspect_);
    side->addWidget(center_);
    side->addStretch();
    auto* layout = new QGridLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_, 0, 0);
    layout->addLayout(side, 0, 1);
    layout->addWidget(description_, 1, 0, 1, 2);
    refusal_ = FrameEditorDialog(*this, body);

    chooseFile = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Charger une image"), QString(),
            QStringLiteral("Images (*.bmp *.jpg *.jpeg *.png *.ico *.wmf *.emf);;"
                           "Tous les fichiers (*)"));
    };
    connect(load_, &QPushButton::clicked, this, [this] {
        const QString path = chooseFile ? chooseFile() : QString();
        if (!path.isEmpty()) LoadFile(path);
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        picture_ = Picture{};
        ShowRefusal(*refusal_, QString());
        ShowPicture();
    });
    connect(keepAspect_, &QCheckBox::toggled, this, [this] { ShowPicture(); });
    connect(center_, &QCheckBox::toggled, this, [this] { ShowPicture(); });
    ShowPicture();
}

bool DesignerPictureEditor::LoadFile(const QString& path) {
    Picture loaded;
    if (!ApplyOrShowRefusal(*refusal_, [&] {
            loaded = LoadPictureFile(QFile::encodeName(path).toStdString(), decoder_);
        }))
        return false;
    picture_ = std::move(loaded);
    ShowPicture();
    return true;
}

PictureSettings DesignerPictureEditor::Settings() const {
    return PictureSettings{picture_, keepAspect_->isChecked(), center_->isChecked()};
}

QImage DesignerPictureEditor::PreviewImage() const {
    QImage image(kPreviewSide, kPreviewSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xA0, 0xA0, 0xA0));
    // The object's shape, as large as the preview allows, on white paper.
    const double scale =
        std::min(static_cast<double>(kPreviewSide - 2 * kPreviewMargin) / objectSize_.width(),
                 static_cast<double>(kPreviewSide - 2 * kPreviewMargin) / objectSize_.height());
    const int width = std::max(1, static_cast<int>(objectSize_.width() * scale));
    const int height = std::max(1, static_cast<int>(objectSize_.height() * scale));
    const int left = (kPreviewSide - width) / 2;
    const int top = (kPreviewSide - height) / 2;
    // The object on white paper, drawn apart: a picture may reach past its object, and the
    // preview shows the object only.
    QImage object(width, height, QImage::Format_ARGB32_Premultiplied);
    object.fill(Qt::white);
    if (!picture_.IsEmpty()) {
        // The engine's own drawing, so that the preview is what prints.
        auto view = std::make_unique<PictureView>();
        view->width = objectSize_.width();
        view->height = objectSize_.height();
        view->picture = picture_;
        view->SetFlag(view_flag::kStretched, stretched_);
        view->SetFlag(view_flag::kKeepAspect, keepAspect_->isChecked());
        view->SetFlag(view_flag::kCenter, center_->isChecked());
        std::vector<std::unique_ptr<View>> objects;
        objects.push_back(std::move(view));
        QPainter painter(&object);
        QtCanvas canvas(painter);
        PagePaintOptions options;
        options.images = &decoder_;
        PaintPage(objects, canvas, scale, scale, 0, 0, options);
    }
    QPainter painter(&image);
    painter.drawImage(left, top, object);
    return image;
}

QString DesignerPictureEditor::Description() const {
    return description_->text();
}

void DesignerPictureEditor::ShowPicture() {
    preview_->setPixmap(QPixmap::fromImage(PreviewImage()));
    QString text;
    switch (picture_.IsEmpty() ? GraphicKind::None : picture_.kind) {
        case GraphicKind::None:
            text = QStringLiteral("Aucune image");
            break;
        case GraphicKind::Metafile: {
            const MetafileSize size = MeasureMetafile(picture_.data);
            text = QStringLiteral("Métafichier de %1 × %2 pixels").arg(size.width).arg(size.height);
            break;
        }
        case GraphicKind::Bitmap:
        case GraphicKind::Icon: {
            const DecodedImage image = decoder_.Decode(picture_);
            text = QStringLiteral("%1 de %2 × %3 pixels")
                       .arg(picture_.kind == GraphicKind::Bitmap ? QStringLiteral("Bitmap")
                                                                 : QStringLiteral("Icône"))
                       .arg(image.width)
                       .arg(image.height);
            break;
        }
    }
    description_->setText(text);
    preview_->setAccessibleDescription(text);
    clear_->setEnabled(!picture_.IsEmpty());
}

QString DesignerPictureEditor::Refusal() const {
    return RefusalText(*refusal_);
}

void DesignerPictureEditor::accept() {
    if (!ApplyOrShowRefusal(*refusal_, [this] { changed_ = ApplyPicture(document_, Settings()); }))
        return;
    QDialog::accept();
}

}  // namespace report
