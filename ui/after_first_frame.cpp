#include "after_first_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace nebulor {
namespace {

// Watches the native window, which sees the expose before the widget paints.
class AfterFirstExpose : public QObject {
public:
    AfterFirstExpose(QWindow& window, std::function<void()> task)
        : QObject(&window), task_(std::move(task)) {
        // Exposed already: its frame is painted.
        if (window.isExposed()) {
            RunLater();
        } else {
            window.installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            RunLater();
        }
        return false;
    }

private:
    // Queued, so an expose being delivered is painted first.
    void RunLater() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                task_();
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    std::function<void()> task_;
};

}  // namespace

void RunAfterFirstFrame(QWidget& window, std::function<void()> task) {
    QWindow* native = window.windowHandle();
    if (native == nullptr) {
        task();
        return;
    }
    new AfterFirstExpose(*native, std::move(task));  // owned by the native window
}

}  // namespace nebulor
