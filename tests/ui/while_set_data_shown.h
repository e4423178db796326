// Drives the modal settings dialog from a test: the Set Data click only returns
// once the dialog is unloaded.
#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "main_window/main_window.h"
#include "settings_dialog/settings_dialog.h"

// Clicks Set Data and runs `body` with the dialog while it is shown modally. The
// click only returns once the dialog is unloaded, so whatever way the body ends
// (a failed check returns from it early) the dialog is rejected if still up.
// Returns whether the body ran at all.
inline bool WhileSetDataShown(nebulor::frmNebulor& w,
                              const std::function<void(nebulor::frmSet_Refresh_Data*)>& body) {
    bool ran = false;
    // A timer of our own, so nothing is left pending if the dialog never shows.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, &w, [&] {
        QPointer<nebulor::frmSet_Refresh_Data> d = w.settingsDialog();
        if (!d) return;
        ran = true;
        body(d.data());
        if (d && !d->isUnloaded()) d->reject();
    });
    start.start(0);
    w.cmdSet_Refresh_Data()->click();
    return ran;
}
