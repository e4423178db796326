// What the command line asks of the program before any window exists: its usage,
// its version, or a run. Qt's own options (-platform, -display, -style, ...) are
// known here too, so they pass on to Qt untouched.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "scene/start_settings.h"

namespace nebulor {

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    // For ShowHelp, the usage; for Refuse, the line that names the fault.
    QString text;
    // Whether a refusal points to the usage: not when its line already says what
    // the option accepts.
    bool pointToHelp = true;
    // The platform and X display named on the command line, if any.
    QString platform;
    QString display;
    // What the run starts with.
    StartSettings settings;
    // Where the scene is drawn: the program's own window, or only the scene on a
    // window another program gives (the root window, or one named by its id).
    enum class Target { OwnWindow, Root, WindowId };
    Target target = Target::OwnWindow;
    std::uint32_t windowId = 0;
};

CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace nebulor
