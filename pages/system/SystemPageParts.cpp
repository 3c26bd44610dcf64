#include "pages/system/SystemPageParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace Pages {

namespace {

class TByteLengthValidator final : public QValidator {
public:
    TByteLengthValidator(QObject* parent, int bytes) : QValidator(parent), m_Bytes(bytes) {}
    State validate(QString& input, int&) const override
    {
        return input.toUtf8().size() <= m_Bytes ? Acceptable : Invalid;
    }

private:
    int m_Bytes;
};

} // namespace

QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(items.isEmpty() ? -1 : 0);
    return list;
}

void SelectItem(QComboBox* list, Vesk::u32 value)
{
    list->setCurrentIndex(value < static_cast<Vesk::u32>(list->count()) ? static_cast<int>(value) : -1);
}

Vesk::u32 ItemOr(const QComboBox* list, Vesk::u32 fallback)
{
    return list->currentIndex() >= 0 ? static_cast<Vesk::u32>(list->currentIndex()) : fallback;
}

void LimitBytes(QLineEdit* edit, int bytes)
{
    edit->setMaxLength(bytes);
    edit->setValidator(new TByteLengthValidator(edit, bytes));
}

std::string EditText(const QLineEdit* edit) { return edit->text().toStdString(); }

} // namespace Pages
