// The dialog's message boxes: the refusal of a base refresh rate and the naming
// of a field that cannot be applied. They go through a replaceable handler so
// tests can record them instead of waiting on a modal box.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace nebulor {

struct MessageBoxRequest {
    QString title;
    QString prompt;
    bool warning = false;  // with a warning icon; the refresh-rate box has none
};

using MessageBoxHandler = std::function<void(QWidget* parent, const MessageBoxRequest&)>;

// A modal box with one OK button; returns when the user dismisses it.
void ShowMessageBox(QWidget* parent, const MessageBoxRequest& request);

// The current date, a blank and the time of day, in the system's short formats.
QString DateAndTimeTitle();

}  // namespace nebulor
