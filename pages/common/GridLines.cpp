/*
 * Wraps a list's delegate in one that lets the original paint each cell and then draws the cell's
 * bottom and right edges. The wrapper is recognised by its object name, which keeps ShowGridLines
 * from wrapping a list twice.
 */
#include "pages/common/GridLines.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace Pages {
namespace {

constexpr const char* kName = "m_GridLines";

class TGridLineDelegate final : public QStyledItemDelegate {
public:
    TGridLineDelegate(QAbstractItemView* view, QAbstractItemDelegate* inner)
        : QStyledItemDelegate(view), m_View(view), m_Inner(inner)
    {
        setObjectName(kName);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_Inner->paint(painter, option, index);
        // A hint of -1 is taken as no grid colour from the style, and the palette's Mid colour is
        // drawn instead.
        const int hint = m_View->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, m_View);
        const QRect& cell = option.rect;
        // save and restore keep the pen change from reaching later painting with the same painter.
        painter->save();
        painter->setPen(hint != -1 ? QColor::fromRgba(static_cast<QRgb>(hint))
                                   : m_View->palette().color(QPalette::Mid));
        painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Sizes come from the inner delegate, so the lines drawn inside the cell's rectangle
        // change no row height.
        return m_Inner->sizeHint(option, index);
    }

private:
    QAbstractItemView* m_View;
    QAbstractItemDelegate* m_Inner; // the list's own, kept as a child of the list
};

} // namespace

void ShowGridLines(QAbstractItemView* view)
{
    if (!ShowsGridLines(view))
        view->setItemDelegate(new TGridLineDelegate(view, view->itemDelegate()));
}

bool ShowsGridLines(const QAbstractItemView* view)
{
    return view->itemDelegate() && view->itemDelegate()->objectName() == kName;
}

} // namespace Pages
