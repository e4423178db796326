#include "modal_focus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace nebulor {

void PassActivationToModal(QWidget& window, const QEvent& event) {
    if (event.type() != QEvent::ActivationChange || !window.isActiveWindow()) return;
    // Queued: Qt asks the compositor to activate the window itself once its focus
    // widget is set, after this event, and the modal window's request must come last.
    // The compositor grants it for the press that moved the focus; a press and
    // release that reach the program together leave only the release, which it
    // refuses.
    QPointer<QWidget> blocked(&window);
    QMetaObject::invokeMethod(
        &window,
        [blocked] {
            QWidget* modal = QApplication::activeModalWidget();
            if (blocked && blocked->isActiveWindow() && modal != nullptr &&
                modal != blocked->window()) {
                modal->activateWindow();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace nebulor
