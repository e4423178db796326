// The window's controls have fixed designed sizes in twips, set when fonts were
// smaller; a caption cut off in the middle of its number would mislead.
#pragma once

#include <QFont>
#include <QString>

class QPushButton;

namespace nebulor {

// `font`, made smaller in half-point steps until `text` fits in `width` pixels on
// one line; unchanged if it fits already. Never below 5 points, where text stops
// being readable anyway.
QFont FontToFit(const QFont& font, const QString& text, double width);

// `font`, made smaller in the same steps until `text`, laid out with the Qt::
// TextFlag `flags` (word wrap, mnemonics) in `width` pixels, is at most `height`
// pixels high and `width` wide.
QFont FontToFitBox(const QFont& font, const QString& text, double width, double height, int flags);

// Gives `button` the font `base`, made smaller if its caption would not fit
// between the style's margins.
void FitButtonCaption(QPushButton& button, const QFont& base);

}  // namespace nebulor
