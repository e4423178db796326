/*
 * Shows a modal, plain-text box with one OK button for a request, and builds a title from the
 * local date and time in the system's short formats.
 */
#include "settings_dialog/message_box.h"

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>

namespace nebulor {

void ShowMessageBox(QWidget* parent, const MessageBoxRequest& request) {
    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    // Plain text, so characters such as '<' in a prompt are never taken as rich-text markup.
    box.setTextFormat(Qt::PlainText);
    // A carriage return breaks the line where the prompt has one.
    QString prompt = request.prompt;
    box.setText(prompt.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    box.setIcon(request.warning ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    // exec blocks, running its own event loop, until the user dismisses the box.
    box.exec();
}

QString DateAndTimeTitle() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), QLocale::ShortFormat);
}

}  // namespace nebulor
