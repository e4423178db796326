#include "settings_dialog/field_edit.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <initializer_list>

namespace nebulor {

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    ShowSelection(false);
    // Once an over-long value is shortened, typing may not grow it back past
    // the longer of the designed length and what is there now.
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::FollowTextLength);
}

void FieldEdit::setDesignedMaxLength(int length) {
    designedMaxLength_ = length;
    FollowTextLength();
}

// The limit is raised before the text goes in and lowered after, so neither the
// new text nor the old one is ever cut.
void FieldEdit::setFieldText(const QString& text) {
    if (text.size() > maxLength()) setMaxLength(static_cast<int>(text.size()));
    setText(text);
    FollowTextLength();
}

void FieldEdit::selectWholeText() {
    setSelection(0, maxLength());
}

// Every field keeps its whole text selected for the moment it takes the focus;
// only the field with the focus shows it.
void FieldEdit::ShowSelection(bool show) {
    QPalette shown = palette();
    const QPalette standard = QApplication::palette(this);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        shown.setColor(group, QPalette::Highlight,
                       standard.color(group, show ? QPalette::Highlight : QPalette::Base));
        shown.setColor(group, QPalette::HighlightedText,
                       standard.color(group, show ? QPalette::HighlightedText : QPalette::Text));
    }
    setPalette(shown);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    ShowSelection(true);
    QLineEdit::focusInEvent(event);
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    ShowSelection(false);
    QLineEdit::focusOutEvent(event);
}

void FieldEdit::FollowTextLength() {
    setMaxLength(std::max(designedMaxLength_, static_cast<int>(text().size())));
}

}  // namespace nebulor
