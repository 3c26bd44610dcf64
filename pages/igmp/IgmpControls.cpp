/*
 * Builds the two shared IGMP combo boxes, snooping and query mode, each with a caption, and lays
 * them out in grid rows 0 and 1, captions in column 0 and lists in column 1. Every widget is a
 * child of the page, and pointers to all four come back in one struct.
 */
#include "pages/igmp/IgmpControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace Pages {

namespace {

QComboBox* NewList(QWidget& page, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(&page);
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(0);
    return list;
}

QLabel* NewCaption(QWidget& page, const char* name, const char* caption, QWidget* buddy)
{
    auto* label = new QLabel(caption, &page);
    label->setObjectName(name);
    // As buddy, the list gets focus through the caption's & shortcut, such as Alt+S for
    // "&Snooping:".
    label->setBuddy(buddy);
    return label;
}

} // namespace

TIgmpControls MakeIgmpControls(QWidget& page, QGridLayout* grid)
{
    TIgmpControls c{};
    c.snooping = NewList(page, "m_Snooping", {"Disable", "Enable"});
    c.queryMode = NewList(page, "m_QueryMode", {"Disable", "Enable", "Auto"});
    c.snoopingLabel = NewCaption(page, "m_Label1", "&Snooping:", c.snooping);
    c.queryModeLabel = NewCaption(page, "m_Label2", "&Query Mode:", c.queryMode);
    grid->addWidget(c.snoopingLabel, 0, 0);
    grid->addWidget(c.snooping, 0, 1);
    grid->addWidget(c.queryModeLabel, 1, 0);
    grid->addWidget(c.queryMode, 1, 1);
    return c;
}

} // namespace Pages
