#include "report/ui/french_qt_texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace report {

void InstallFrenchQtTexts() {
    static QTranslator* texts = nullptr;
    if (texts != nullptr) return;
    texts = new QTranslator(QApplication::instance());
    if (texts->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(texts);
}

}  // namespace report
