#include "report/ui/grayed_buttons.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsColorizeEffect>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

namespace report {
namespace {

constexpr const char* kSection = "Form/DesignerWindow";
constexpr const char* kValue = "GrayButtons";

QSettings DesignerSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tombage"),
                     QCoreApplication::applicationName());
}

// Kept on one button: grays it, and gives its own look back while the mouse is over it.
class GrayedLook : public QObject {
  public:
    static constexpr const char* kName = "grayedLook";

    explicit GrayedLook(QWidget& button) : QObject(&button), button_(button) {
        setObjectName(QLatin1String(kName));
        ownPalette_ = button.palette();
        button.installEventFilter(this);
        Show(!button.underMouse());
    }
    ~GrayedLook() override {
        button_.removeEventFilter(this);
        Show(false);
    }
    bool Grayed() const { return grayed_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Enter) Show(false);
        if (event->type() == QEvent::Leave) Show(true);
        return false;
    }

  private:
    void Show(bool grayed) {
        if (grayed == grayed_) return;
        grayed_ = grayed;
        if (!grayed) {
            button_.setGraphicsEffect(nullptr);  // deletes the effect
            button_.setPalette(ownPalette_);
            return;
        }
        // Pictures in grey tones, and the text in the colour of a disabled button's.
        auto* effect = new QGraphicsColorizeEffect(&button_);
        effect->setColor(QColor(0x80, 0x80, 0x80));
        button_.setGraphicsEffect(effect);
        QPalette palette = ownPalette_;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
                palette.setColor(group, role, ownPalette_.color(QPalette::Disabled, role));
        button_.setPalette(palette);
    }

    QWidget& button_;
    QPalette ownPalette_;
    bool grayed_ = false;
};

// By name: without its own meta-object, a typed search would take any child for one.
GrayedLook* LookOf(const QWidget& button) {
    return dynamic_cast<GrayedLook*>(
        button.findChild<QObject*>(QLatin1String(GrayedLook::kName), Qt::FindDirectChildrenOnly));
}

}  // namespace

bool ReadGrayedButtons() {
    QSettings settings = DesignerSettings();
    settings.beginGroup(kSection);
    return settings.value(kValue, false).toBool();
}

void StoreGrayedButtons(bool grayed) {
    QSettings settings = DesignerSettings();
    settings.beginGroup(kSection);
    settings.setValue(kValue, grayed);
}

void SetGrayedLook(QToolBar& toolbar, bool grayed) {
    for (QToolButton* button : toolbar.findChildren<QToolButton*>()) {
        GrayedLook* look = LookOf(*button);
        if (grayed && look == nullptr) new GrayedLook(*button);
        if (!grayed) delete look;
    }
}

bool IsDrawnGrayed(const QWidget& button) {
    const GrayedLook* look = LookOf(button);
    return look != nullptr && look->Grayed();
}

}  // namespace report
