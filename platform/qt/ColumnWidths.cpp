#include "platform/qt/ColumnWidths.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

int TextColumnWidth(const QAbstractItemView* view, const QStringList& texts, bool withIcon)
{
    // The style sizes the cell as the view's delegate does when it paints
    // one, so a text that fits here is not elided there.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view->textElideMode();
    if (withIcon) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
        option.decorationPosition = QStyleOptionViewItem::Left;
    }
    int width = 0;
    for (const QString& text : texts) {
        option.text = text;
        width =
            std::max(width, view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width());
    }
    // A table draws its grid line inside the column.
    const auto* table = qobject_cast<const QTableView*>(view);
    return width + (table && table->showGrid() ? 1 : 0);
}

void FitColumnToTexts(const QAbstractItemView* view, QHeaderView* header, int column, const QStringList& texts,
                      bool withIcon)
{
    const int width = std::max(TextColumnWidth(view, texts, withIcon), header->sectionSizeHint(column));
    if (header->sectionSize(column) < width)
        header->resizeSection(column, width);
}
