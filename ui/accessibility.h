// What assistive technology is told about the two windows beyond what Qt's own
// interfaces say: the main window is a frame, the settings dialog is modal, a
// label of the main window that the scene covers is not showing, and the main
// window's buttons are out of reach while a modal dialog is up.
#pragma once

namespace nebulor {

// From now on the program's own interfaces answer for these windows and controls;
// a second call changes nothing. Interfaces already handed out stay as they were.
void InstallAccessibleInterfaces();

}  // namespace nebulor
