// A framed group of exclusive choices of which none may be chosen yet (the
// page's checks then ask for one). The frame carries the component name.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace Pages {

class TRadioGroup final : public QGroupBox {
public:
    TRadioGroup(const char* name, const QString& caption, const QStringList& items, int columns, QWidget* parent);

    // The chosen item, -1 for none.
    int Chosen() const { return m_Buttons->checkedId(); }
    // Chooses an item; -1 or an unknown item leaves none chosen.
    void Choose(int item);
    // The item of that caption (shown without its "&"), -1 for none.
    int ItemOf(const QString& text) const;
    QString ItemText(int item) const;

private:
    QButtonGroup* m_Buttons;
    QStringList m_Items;
};

} // namespace Pages
