// The two Port Status pages: one read-only row per port with the texts of
// its status values, sorted by a header click (one direction for the whole
// list; a click on the sort column reverses it), emptied when the page is
// left.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

#include "protocol/features/VeskPortStatus.h"

#include <QStringList>

namespace PortPages {

struct TPortStatusRow {
    QString caption;
    QString group;    // the second form's "Group ID"
    QString security; // the second form's "Security"
    Vesk::TPropertyPortStatusEntry status;
};

// The texts of the port type and flow control values of one form.
struct TPortStatusTexts {
    QStringList types;
    QStringList flow;
};

// The columns "Port No.", ["Group ID",] "Type", "Link", "State",
// "Speed/Duplex", "Flow Control"[, "Security"]: with `secondForm` the
// bracketed ones too.
class TPortStatusPage : public Pages::TPage {
public:
    TPortStatusPage(const TPageContext& context, const QString& className, const TPortStatusTexts& texts,
                    bool secondForm);

    bool Deactivate(bool force) override;

protected:
    RecordList::TRecordListModel<TPortStatusRow>* m_Rows;

private:
    RecordList::TRecordListView* m_List;
};

} // namespace PortPages
