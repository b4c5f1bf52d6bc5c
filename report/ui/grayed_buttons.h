// The grayed toolbar look: buttons drawn grayed while the mouse is not over them. The designer
// offers it and keeps it per user; a preview opened while a designer is registered follows it.
//
// Stored in the per-user settings: organisation "Tombage", application the program's title
// (QCoreApplication::applicationName), section "Form/DesignerWindow", boolean "GrayButtons"
// (~/.config/Tombage/<title>.conf on Linux).
#pragma once

class QToolBar;
class QWidget;

namespace report {

// The stored choice; false when none is stored.
bool ReadGrayedButtons();
void StoreGrayedButtons(bool grayed);

// Gives every button of the toolbar the grayed look (on) or its own (off). A grayed button
// takes its own look while the mouse is over it.
void SetGrayedLook(QToolBar& toolbar, bool grayed);
// Whether the button is drawn grayed now.
bool IsDrawnGrayed(const QWidget& button);

}  // namespace report
