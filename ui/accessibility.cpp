#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QStyle>

#include "main_window/main_window.h"
#include "settings_dialog/settings_dialog.h"

namespace nebulor {
namespace {

// Qt reads a plain top-level widget as a filler; a screen reader looks for a frame.
class MainWindowInterface : public QAccessibleWidget {
public:
    explicit MainWindowInterface(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return widget()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }
};

// The dialog only ever shows through exec(), which makes it modal.
class SettingsDialogInterface : public QAccessibleWidget {
public:
    explicit SettingsDialogInterface(QWidget* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = widget()->isModal();
        return state;
    }
};

// Whether the parts of the label that nothing opaque lies over hold the whole of
// its text.
bool TextInSight(const QLabel& label) {
    const QRegion inSight = label.visibleRegion();
    if (inSight.isEmpty()) return false;
    const QSize size = label.fontMetrics().size(0, label.text());
    const QRect text =
        QStyle::alignedRect(label.layoutDirection(), label.alignment(), size, label.contentsRect())
            .intersected(label.rect());
    return QRegion(text).subtracted(inSight).isEmpty();
}

// The main window's labels lie under the scene frame, which covers two of them
// always (all but the first letter's stem) and the other two in full screen. Qt
// counts a covered widget as shown; a label no one can read is not offered to a
// screen reader either.
class MainWindowLabelInterface : public QAccessibleWidget {
public:
    explicit MainWindowLabelInterface(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return label().text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!TextInSight(label())) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

private:
    const QLabel& label() const { return *static_cast<const QLabel*>(widget()); }
};

// Whether a modal window other than the widget's own keeps input from it: an
// application-modal one from every other window, a window-modal one from the
// windows it belongs to.
bool BehindModalWindow(const QWidget& widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return false;
    const QWidget* window = widget.window();
    for (const QWidget* w = window; w != nullptr; w = w->parentWidget()) {
        if (w == modal) return false;
    }
    if (modal->windowModality() != Qt::WindowModal) return true;
    for (const QWidget* w = modal->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w->window() == window) return true;
    }
    return false;
}

// "&Refresh Data" reads "Refresh Data"; "&&" stands for one ampersand.
QString WithoutAccessKey(const QString& caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

// A button of the main window. While a modal dialog is up it cannot take the
// focus, nor be pressed; Qt's own interface still offers both.
class MainWindowButtonInterface : public QAccessibleWidget {
public:
    explicit MainWindowButtonInterface(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return WithoutAccessKey(button().text());
        }
        if (t == QAccessible::Accelerator) return AccessKey();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button().isDown();
        if (BehindModalWindow(button())) {
            state.focusable = false;
            state.focused = false;
        }
        return state;
    }

    QStringList actionNames() const override {
        if (BehindModalWindow(button())) return {};
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (BehindModalWindow(button())) return;
        if (actionName == pressAction()) {
            button().animateClick();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName == pressAction() && !AccessKey().isEmpty()) return {AccessKey()};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    QPushButton& button() const { return *static_cast<QPushButton*>(widget()); }
    QString AccessKey() const {
        return QKeySequence::mnemonic(button().text()).toString(QKeySequence::NativeText);
    }
};

QAccessibleInterface* InterfaceFor(const QString& className, QObject* object) {
    if (className == QLatin1String(frmNebulor::staticMetaObject.className())) {
        return new MainWindowInterface(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String(frmSet_Refresh_Data::staticMetaObject.className())) {
        return new SettingsDialogInterface(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String(QLabel::staticMetaObject.className()) &&
        qobject_cast<frmNebulor*>(object->parent()) != nullptr) {
        return new MainWindowLabelInterface(static_cast<QLabel*>(object));
    }
    if (className == QLatin1String(QPushButton::staticMetaObject.className()) &&
        qobject_cast<frmNebulor*>(object->parent()) != nullptr) {
        return new MainWindowButtonInterface(static_cast<QPushButton*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(&InterfaceFor);
}

}  // namespace nebulor
