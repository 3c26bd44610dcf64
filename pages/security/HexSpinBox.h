// A number field that takes decimal or "0x" hexadecimal text and shows its
// value in hexadecimal with a fixed number of digits.
#pragma once

#include <QSpinBox>

namespace Pages {

class THexSpinBox final : public QSpinBox {
public:
    THexSpinBox(QWidget* parent, int digits) : QSpinBox(parent), m_Digits(digits) {}

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    int m_Digits;
};

} // namespace Pages
