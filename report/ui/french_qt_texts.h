// Qt's own texts (standard buttons, file dialogs) in French, when Qt's translations are
// installed on the machine.
#pragma once

namespace report {

// Installs them once for the application; needs a QApplication. Without the translation
// files the texts stay English.
void InstallFrenchQtTexts();

}  // namespace report
