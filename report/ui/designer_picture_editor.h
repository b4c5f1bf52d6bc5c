// The picture editor: loads a picture file (BMP, JPEG, PNG, ICO, WMF or EMF) into the selected
// picture objects, or clears them, and sets whether the picture keeps its aspect and is
// centred; a preview shows it as the object will print it. A file that cannot be read is
// refused under the fields, the picture shown staying as it was. "OK" applies all of it as one
// undo step.
#pragma once

#include <QDialog>
#include <QSize>
#include <functional>

#include "report/core/designer/picture_edit.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace report {

class DesignDocument;
class ImageDecoder;

class DesignerPictureEditor : public QDialog {
    Q_OBJECT
  public:
    // Opens on `settings`; `document` and `decoder` must outlive the dialog. The preview takes
    // the shape of the first selected picture object.
    DesignerPictureEditor(DesignDocument& document, const PictureSettings& settings,
                          const ImageDecoder& decoder, QWidget* parent = nullptr);

    // Reads the picture file as "Charger…" does once a file is chosen; false after showing
    // why it was refused.
    bool LoadFile(const QString& path);
    // Asked by "Charger…" for the file to read (empty: none); the file dialog by default.
    std::function<QString()> chooseFile;

    QPushButton* LoadButton() const { return load_; }
    QPushButton* ClearButton() const { return clear_; }
    QCheckBox* KeepAspect() const { return keepAspect_; }
    QCheckBox* Center() const { return center_; }
    // The preview, as painted now.
    QImage PreviewImage() const;
    // What the picture is, under the preview ("Bitmap de 120 × 80 pixels", "Aucune image" …).
    QString Description() const;
    PictureSettings Settings() const;
    QString Refusal() const;
    bool Changed() const { return changed_; }

    void accept() override;

  private:
    void ShowPicture();

    DesignDocument& document_;
    const ImageDecoder& decoder_;
    Picture picture_;
    QSize objectSize_{200, 200};  // design pixels
    bool stretched_ = true;
    bool changed_ = false;
    QLabel* preview_ = nullptr;
    QLabel* description_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* clear_ = nullptr;
    QCheckBox* keepAspect_ = nullptr;
    QCheckBox* center_ = nullptr;
    QLabel* refusal_ = nullptr;
};

}  // namespace report
