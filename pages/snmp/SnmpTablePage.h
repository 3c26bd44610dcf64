// What the SNMPv3 table pages share: a numbered list of the target switch's
// entries (rows without a key are left out), the editors below it, and Add
// and Delete buttons that send one record to every selected switch.
#pragma once

#include "pages/common/GridLines.h"
#include "pages/common/Page.h"
#include "pages/common/RowEditor.h"
#include "pages/common/ValidProperty.h"

#include "platform/qt/RecordList.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Pages {

template <class Row>
class TSnmpTablePage : public TPage {
public:
    bool Deactivate(bool force) override
    {
        m_Rows->Clear();
        return TPage::Deactivate(force);
    }

protected:
    using TColumns = std::vector<RecordList::TRecordColumn<Row>>;

    // The list: the row number column, then `columns`; the editors go into
    // the bottom panel, which the page lays out.
    TSnmpTablePage(const TPageContext& context, const QString& className, const QString& title, int numberWidth,
                   TColumns columns, RecordList::TSortRule rule)
        : TPage(context, className, title)
    {
        m_List = new RecordList::TRecordListView(this, "m_List");
        Pages::ShowGridLines(m_List);
        columns.insert(columns.begin(), RecordList::NumberColumn<Row>("", numberWidth, &Row::number));
        m_Rows = new RecordList::TRecordListModel<Row>(m_List, std::move(columns), rule);
        m_List->SetModel(m_Rows);
        // Every caption shows whole.
        for (int column = 0; column < m_Rows->columnCount(); ++column)
            m_List->setColumnWidth(column,
                                   std::max(m_List->columnWidth(column), m_List->header()->sectionSizeHint(column)));
        m_BottomPanel = new QWidget(this);
        m_BottomPanel->setObjectName("m_BottomPanel");
        m_Add = NewButton("m_Add", "&Add", "RC_BITMAP_16X16_ADD", m_BottomPanel);
        m_Delete = NewButton("m_Delete", "&Delete", "RC_BITMAP_16X16_REMOVE", m_BottomPanel);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_List, 1);
        layout->addWidget(m_BottomPanel);
        AddInputs({m_List});
        // Add and Delete wait for the target's list: a failed read sends nothing.
        AddWriteInputs({m_Add, m_Delete});
        // The editors keep what was typed while no row is selected.
        new TRowEditor(m_List, [this](int row) {
            if (row >= 0)
                OnRowSelected(m_Rows->At(row));
        });
        connect(m_Add, &QPushButton::clicked, this, [this] {
            if (WriteAllowed())
                EventOnAddClick();
        });
        connect(m_Delete, &QPushButton::clicked, this, [this] {
            if (WriteAllowed())
                EventOnDeleteClick();
        });
    }

    // The rows of the entries whose key is not empty, numbered from 1; false
    // when the property is not valid (the list stays empty, Add and Delete
    // stay off).
    template <class P, class Make>
    bool FillRows(Vesk::TDevice* target, Make make)
    {
        m_Rows->Clear();
        const P* property = ValidProperty<P>(target);
        SetReadComplete(property != nullptr);
        // Off until the page's own checks pass.
        EnableButtons(false);
        if (!property)
            return false;
        std::vector<Row> rows;
        for (const auto& entry : property->entries) {
            Row row = make(entry);
            if (row.Key().isEmpty())
                continue;
            row.number = static_cast<int>(rows.size()) + 1;
            rows.push_back(std::move(row));
        }
        m_Rows->SetRows(std::move(rows));
        return true;
    }
    // The first row whose key is exactly `key`, or -1.
    int FindItem(const QString& key) const
    {
        const auto& rows = m_Rows->Records();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Key() == key)
                return static_cast<int>(i);
        return -1;
    }
    // Either only while the target's list is in.
    void EnableButtons(bool add, bool del)
    {
        m_Add->setEnabled(add && WriteAllowed());
        m_Delete->setEnabled(del && WriteAllowed());
    }
    void EnableButtons(bool on) { EnableButtons(on, on); }

    virtual void OnRowSelected(const Row& row) = 0;
    virtual void EventOnAddClick() = 0;
    virtual void EventOnDeleteClick() = 0;

    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<Row>* m_Rows;
    QWidget* m_BottomPanel;
    QPushButton* m_Add;
    QPushButton* m_Delete;
};

} // namespace Pages
