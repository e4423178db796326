#include "settings_dialog/settings_dialog_layout.h"

namespace nebulor {

TwipsRect DialogLoadRect(TwipsSize screen, double sceneFrameHeight, double dialogWidth,
                         double dialogHeight) {
    return {screen.Width - dialogWidth - 200.0, sceneFrameHeight - dialogHeight, dialogWidth,
            dialogHeight};
}

TwipsRect ShrunkDialogRect(TwipsSize screen, const TwipsRect& normal) {
    return {normal.Left + 8500.0, screen.Height - 2000.0, 1980.0, 1230.0};
}

}  // namespace nebulor
