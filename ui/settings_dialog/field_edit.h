// A text box whose maximum length limits typing only. A value the program puts
// there is shown whole even when it is longer, so applying the field never
// writes a value cut short.
#pragma once

#include <QLineEdit>

namespace nebulor {

class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit FieldEdit(QWidget* parent = nullptr);

    // The longest text typing may make.
    int designedMaxLength() const { return designedMaxLength_; }
    void setDesignedMaxLength(int length);

    // Puts `text` in whole, whatever its length.
    void setFieldText(const QString& text);

    // Selects the whole text (start 0, length the maximum length, clamped).
    void selectWholeText();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void FollowTextLength();
    void ShowSelection(bool show);

    int designedMaxLength_ = 32767;
};

}  // namespace nebulor
