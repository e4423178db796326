/*
 * Picks one point size for the captions of a group of controls: it searches half-point steps, down
 * to a floor, for the largest size at which every caption stays inside its control's text room and
 * clear of the other controls' rectangles. CaptionSpaceOf turns a push button, check box or label
 * into a CaptionSpace whose rectangles are in its parent's coordinates. SharedCaptionFont then
 * bisects the sizes from CandidatePoints, testing each with SpaceFits. The spaces and any extra
 * rectangles passed as others must therefore share that parent frame.
 */
#include "font_fit.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cstddef>

namespace nebulor {
namespace {

constexpr double kSmallestPoints = 5.0;
constexpr double kStep = 0.5;

QStyleOptionButton ButtonOption(const QWidget& control, const QString& text) {
    // initFrom takes the control's rect, state and font, so the style works out its sub-rectangles
    // for this widget with this text.
    QStyleOptionButton option;
    option.initFrom(&control);
    option.text = text;
    return option;
}

// The window's own size, then half-point steps down, the floor last.
std::vector<double> CandidatePoints(const QFont& base) {
    // A font given in pixels has no point size; QFontInfo knows the one it resolved to.
    double points = QFontInfo(base).pointSizeF();
    std::vector<double> candidates;
    // A base of 9.25 gives 9.25, 8.75 … 5.25, then the floor 5. A base at or below 5, say 4, gives
    // just 4, so the list is never empty and its front is always the base size.
    for (; points > kSmallestPoints; points -= kStep) candidates.push_back(points);
    candidates.push_back(candidates.empty() ? points : kSmallestPoints);
    return candidates;
}

bool SpaceFits(const QFontMetricsF& metrics, std::size_t index,
               const std::vector<CaptionSpace>& spaces, const std::vector<QRectF>& others) {
    const CaptionSpace& space = spaces[index];
    for (const QString& caption : space.captions) {
        const QRectF text = metrics.boundingRect(space.room, space.flags, caption);
        // The text as laid out with the space's flags must lie wholly inside the room.
        if (!space.room.contains(text)) return false;
        for (std::size_t j = 0; j < spaces.size(); ++j) {
            if (j == index) continue;
            // A caption must not reach into the whole box of any later space, nor into the mark of
            // any earlier one.
            if (text.intersects(j > index ? spaces[j].box : spaces[j].mark)) return false;
        }
        for (const QRectF& other : others) {
            if (text.intersects(other)) return false;
        }
    }
    return true;
}

QFont Sized(const QFont& base, double points) {
    QFont sized = base;
    sized.setPointSizeF(points);
    return sized;
}

}  // namespace

std::optional<CaptionSpace> CaptionSpaceOf(const QWidget& control, const QStringList& captions) {
    const QRect local(QPoint(0, 0), control.size());
    const QStyle* style = control.style();
    CaptionSpace space{control.geometry(), {}, control.geometry(), 0, captions};
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option = ButtonOption(control, button->text());
        // Some styles change the contents rectangle for default and auto-default buttons, so the
        // option carries the features the button has.
        if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        // Both rectangles are local; the horizontal button margin comes off the widget's width,
        // and the style's contents rect is clipped to that.
        space.room = QRectF(style->subElementRect(QStyle::SE_PushButtonContents, &option, button)) &
                     QRectF(local.adjusted(margin, 0, -margin, 0));
        space.flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    } else if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        const QStyleOptionButton option = ButtonOption(control, box->text());
        space.room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        space.mark = style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box)
                         .translated(control.pos());
        space.flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    } else if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        space.room = label->contentsRect();
        space.mark = QRectF();
        // Mnemonics are shown only for a label with a buddy, so only then is the text measured
        // with them.
        space.flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0) |
                      (label->buddy() != nullptr ? Qt::TextShowMnemonic : 0);
    } else {
        return std::nullopt;
    }
    // Moves the room from widget to parent coordinates, where the box and the check-box mark
    // already are.
    space.room.translate(control.pos());
    return space;
}

QFont SharedCaptionFont(const QFont& base, const std::vector<CaptionSpace>& spaces,
                        const std::vector<QRectF>& others) {
    const std::vector<double> candidates = CandidatePoints(base);
    std::vector<std::size_t> counted(spaces.size());
    for (std::size_t i = 0; i < spaces.size(); ++i) counted[i] = i;
    const auto allFit = [&](double points) {
        const QFontMetricsF metrics(Sized(base, points));
        for (std::size_t i : counted) {
            if (!SpaceFits(metrics, i, spaces, others)) return false;
        }
        return true;
    };
    // Returns base itself rather than a sized copy, so a font given in pixels keeps its pixel
    // size.
    if (allFit(candidates.front())) return base;
    // The first candidate is too large; the last, the floor, is taken to fit
    // until the search ends there.
    const auto bisect = [&] {
        // The front is known to fail and the floor is taken to fit; with nine candidates from 9 to
        // 5, index 4 (7 pt) is tried first, then 2 or 6, until low and high are adjacent.
        std::size_t low = 0;
        std::size_t high = candidates.size() - 1;
        while (high - low > 1) {
            const std::size_t middle = (low + high) / 2;
            (allFit(candidates[middle]) ? high : low) = middle;
        }
        return high;
    };
    std::size_t chosen = bisect();
    // Bisection that ends at the floor has never tested the floor itself.
    if (chosen == candidates.size() - 1 && !allFit(candidates.back())) {
        // Only the spaces that hold their captions at the floor decide.
        const QFontMetricsF floor(Sized(base, candidates.back()));
        counted.clear();
        // Spaces that cannot hold their captions even at the floor drop out, so one overlong
        // caption does not drag the rest down. With none left, allFit holds at any size and base
        // is returned.
        for (std::size_t i = 0; i < spaces.size(); ++i) {
            if (SpaceFits(floor, i, spaces, others)) counted.push_back(i);
        }
        if (allFit(candidates.front())) return base;
        chosen = bisect();
    }
    return Sized(base, candidates[chosen]);
}

}  // namespace nebulor
