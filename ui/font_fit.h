// The windows' controls have fixed designed sizes in twips, drawn when fonts were
// smaller, and some lie over their neighbours. Each window writes all its captions
// in one type size: the largest at which every caption a control can show fits
// where the style puts it, clear of every other control, so neighbours never mix
// sizes and a caption that changes never makes its window's type jump about.
#pragma once

#include <QFont>
#include <QRectF>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace nebulor {

// Where a captioned control writes, in its window's coordinates.
struct CaptionSpace {
    QRectF box;   // the control itself
    QRectF room;  // where its style lays the text out
    // What it paints whatever its caption: a push button all of its box, a check
    // box its indicator, a label nothing.
    QRectF mark;
    int flags = 0;         // the Qt::AlignmentFlag and Qt::TextFlag the control draws with
    QStringList captions;  // every caption the control can show
};

// The space of a push button (between the style's margins), a check box (beside
// its indicator) or a label (its contents, with the alignment and wrapping it
// uses), at the control's geometry; none for another kind of control.
std::optional<CaptionSpace> CaptionSpaceOf(const QWidget& control, const QStringList& captions);

// `base` at the largest size, from its own down in half-point steps and never
// below 5 points (where text stops being readable anyway), at which every
// caption of every space lies inside its room and touches none of `others` nor
// another space: the whole box of a space stacked above it (`spaces` go from the
// bottom up), the mark of one below, whose own caption keeps clear. A space
// whose captions fit at no size is left out of the choice rather than shrinking
// every other caption to the floor. Each candidate size measures every caption
// once; sizes are bisected.
QFont SharedCaptionFont(const QFont& base, const std::vector<CaptionSpace>& spaces,
                        const std::vector<QRectF>& others);

}  // namespace nebulor
