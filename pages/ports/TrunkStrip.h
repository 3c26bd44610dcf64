// A row of controls for one trunk group of the second form: its caption, a
// drop-down for the group's kind, an edit for the work ports and a check list
// of the shown ports. Both editing trunk pages build their rows with it.
#pragma once

#include <QStringList>

#include <vector>

class QComboBox;
class QHBoxLayout;
class QHeaderView;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace PortPages {

struct TStripControls {
    QWidget* panel;
    QLabel* label;
    QComboBox* lacp;
    QListWidget* ports;
    QLineEdit* work;
};

inline constexpr int kStripHeight = 56;

// Row `index` (0-based) of `parent`, named "m_Strip%d" (1-based), its
// controls "m_Lacp", "m_WorkPorts" and "m_Ports".
TStripControls NewStrip(QWidget* parent, int index, const QStringList& kinds);
// Appends or removes items at the end of the check list until it holds
// `ports`, captioned "Port.%02d" by their position.
void SetPortItems(QListWidget* list, int ports);

// The frame of a page of control rows: a header without clickable sections
// over a scroll box of rows (stacked from the top), and a bottom panel for
// the Apply button.
struct TStripArea {
    QHeaderView* header;
    QScrollArea* scrollBox;
    QWidget* rows;          // the rows' parent
    QVBoxLayout* rowLayout; // rows go in at their index
    QWidget* panel;
    QHBoxLayout* panelLayout;
};

TStripArea NewStripArea(QWidget* page, const char* headerName, const QStringList& captions,
                        const std::vector<int>& widths, const char* scrollName);

} // namespace PortPages
