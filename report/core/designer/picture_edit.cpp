#include "report/core/designer/picture_edit.h"

#include <sys/stat.h>

#include "report/core/base/engine_strings.h"
#include "report/core/base/errors.h"
#include "report/core/base/message_path.h"
#include "report/core/base/text.h"
#include "report/core/base/whole_file.h"
#include "report/core/designer/design_document.h"
#include "report/core/render/bitmap_file.h"
#include "report/core/render/image_decoder.h"
#include "report/core/render/metafile_player.h"

namespace report {
namespace {

enum class FileFormat { Bitmap, Icon, Other };

FileFormat FormatOf(std::string_view bytes) {
    if (bytes.starts_with("BM")) return FileFormat::Bitmap;
    // an icon file starts with a reserved 0 and the type 1, both 16-bit
    if (bytes.starts_with(std::string_view("\0\0\1\0", 4))) return FileFormat::Icon;
    return FileFormat::Other;
}

// The file's name alone, as the message shows it.
std::string ShownName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return PathForMessage(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

Picture PictureFromFileBytes(std::string_view bytes, const ImageDecoder& decoder,
                             const std::string& fileName) {
    const std::string name = ShownName(fileName);
    const auto unreadable = [&] {
        return EngineError(FormatMessage(EngineText("designer.picture_unreadable"), {name}));
    };
    // a placeable WMF or an EMF, which the metafile player measures
    if (MeasureMetafile(bytes).valid) {
        if (!CanPlayMetafile(bytes))
            throw EngineError(FormatMessage(EngineText("designer.picture_metafile"), {name}));
        return Picture{GraphicKind::Metafile, std::string(bytes)};
    }
    const FileFormat format = FormatOf(bytes);
    if (format == FileFormat::Bitmap || format == FileFormat::Icon) {
        Picture kept{format == FileFormat::Bitmap ? GraphicKind::Bitmap : GraphicKind::Icon,
                     std::string(bytes)};
        if (decoder.Decode(kept).IsEmpty()) throw unreadable();
        return kept;
    }
    // PNG, JPEG and the like: the decoder reads them as it reads any bitmap.
    const DecodedImage image = decoder.Decode(Picture{GraphicKind::Bitmap, std::string(bytes)});
    if (image.IsEmpty()) throw unreadable();
    if (static_cast<size_t>(image.width) * static_cast<size_t>(image.height) > kMaxConvertedPixels)
        throw EngineError(
            FormatMessage(EngineText("designer.picture_too_large"),
                          {name, std::to_string(image.width), std::to_string(image.height),
                           std::to_string(kMaxConvertedPixels)}));
    std::string bitmap = EncodeBitmapFile(image);
    if (bitmap.empty()) throw unreadable();
    return Picture{GraphicKind::Bitmap, std::move(bitmap)};
}

Picture LoadPictureFile(const std::string& path, const ImageDecoder& decoder) {
    struct stat status {};
    // Refused before reading: a huge file would only fill the memory.
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<unsigned long long>(status.st_size) > kMaxPictureFileBytes)
        throw EngineError(
            FormatMessage(EngineText("designer.picture_file_too_large"),
                          {ShownName(path), std::to_string(kMaxPictureFileBytes / (1024 * 1024))}));
    const std::string bytes = ReadWholeFile(path);
    return PictureFromFileBytes(bytes, decoder, path);
}

std::optional<PictureSettings> SelectedPicture(const DesignDocument& document) {
    for (const View* view : document.SelectedViews()) {
        const auto* picture = dynamic_cast<const PictureView*>(view);
        if (picture == nullptr) continue;
        return PictureSettings{picture->picture, picture->HasFlag(view_flag::kKeepAspect),
                               picture->HasFlag(view_flag::kCenter)};
    }
    return std::nullopt;
}

bool ApplyPicture(DesignDocument& document, const PictureSettings& settings) {
    for (View* view : document.SelectedViews()) {
        auto* picture = dynamic_cast<PictureView*>(view);
        if (picture == nullptr) continue;
        // An empty picture is stored as no graphic at all.
        picture->picture = settings.picture.IsEmpty() ? Picture{} : settings.picture;
        picture->SetFlag(view_flag::kKeepAspect, settings.keepAspect);
        picture->SetFlag(view_flag::kCenter, settings.center);
    }
    return document.Commit();
}

}  // namespace report
