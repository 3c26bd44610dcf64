#include "pages/common/DeviceText.h"

#include <QLineEdit>
#include <QValidator>

namespace Pages {

namespace {

qsizetype Utf8Size(const QString& text) { return text.toUtf8().size(); }

class TByteLengthValidator final : public QValidator {
public:
    TByteLengthValidator(QLineEdit* edit, int bytes) : QValidator(edit), m_Edit(edit), m_Bytes(bytes) {}
    State validate(QString& input, int&) const override
    {
        const qsizetype size = Utf8Size(input);
        if (size <= m_Bytes)
            return Acceptable;
        // The edit still holds the text before the change: a shown text over
        // the limit may be shortened towards it, never lengthened.
        return size < Utf8Size(m_Edit->text()) ? Intermediate : Invalid;
    }

private:
    QLineEdit* m_Edit;
    int m_Bytes;
};

} // namespace

void LimitBytes(QLineEdit* edit, int bytes)
{
    edit->setMaxLength(bytes);
    edit->setValidator(new TByteLengthValidator(edit, bytes));
}

std::string EditText(const QLineEdit* edit) { return edit->text().toStdString(); }

TDeviceText::TDeviceText(QLineEdit* edit, int fieldBytes) : m_Edit(edit), m_FieldBytes(fieldBytes)
{
    LimitBytes(edit, fieldBytes);
}

void TDeviceText::Show(const std::string& bytes)
{
    m_Read = bytes;
    // Shown without the modified mark: only the operator's edits set it.
    m_Edit->setText(QString::fromStdString(bytes));
    m_Edit->setModified(false);
}

bool TDeviceText::Edited() const { return m_Edit->isModified(); }

bool TDeviceText::Fits() const { return !Edited() || Utf8Size(m_Edit->text()) <= m_FieldBytes; }

std::string TDeviceText::Bytes() const { return Edited() ? EditText(m_Edit) : m_Read; }

} // namespace Pages
