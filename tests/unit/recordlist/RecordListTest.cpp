// Record lists: the sort rules (one direction per column or one for the whole
// list, the added order until the first header click, stable), the editable
// per-row convention (the editors show the row the operator selects), rows
// added and removed under a selection, and texts made only for the rows a view
// shows.
#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "platform/qt/RecordList.h"
#include "tests/window/RowSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace RecordList;

// ---- Rules without widgets ----------------------------------------------------

TEST(SortState, ClicksChooseColumnAndDirectionByTheListsRule)
{
    // Each case gives a rule, the columns clicked in order, and the column and sign expected
    // afterwards; column -1 with sign 0 means unsorted.
    struct TCase {
        const char* name;
        TSortRule rule;
        std::vector<int> clicks;
        int column, sign;
    };
    // Per column, the clicks 2, 0, 2 leave column 2 descending because it remembered ascending and
    // flips; under the whole-list rule, 1, 1, 3, 1 loses the descent on 1 when 3 is clicked, so
    // going back to 1 ascends.
    const TCase cases[] = {
        {"no click keeps the added order", TSortRule::PerColumn, {}, -1, 0},
        {"first click ascends", TSortRule::PerColumn, {2}, 2, 1},
        {"second click on a column descends", TSortRule::PerColumn, {2, 2}, 2, -1},
        {"another column starts ascending", TSortRule::PerColumn, {2, 2, 0}, 0, 1},
        {"a column keeps its own direction", TSortRule::PerColumn, {2, 0, 2}, 2, -1},
        {"whole list: again reverses", TSortRule::WholeList, {1, 1}, 1, -1},
        {"whole list: another column restarts ascending", TSortRule::WholeList, {1, 1, 3}, 3, 1},
        {"whole list: back to a column ascends", TSortRule::WholeList, {1, 1, 3, 1}, 1, 1},
        {"no sorting ignores clicks", TSortRule::None, {1, 2}, -1, 0},
    };
    for (const TCase& t : cases) {
        // A fresh state for each case, so no direction carries over from one case to the next.
        TSortState state(t.rule);
        for (int column : t.clicks)
            state.Click(column);
        EXPECT_EQ(state.Column(), t.column) << t.name;
        EXPECT_EQ(state.Sign(), t.sign) << t.name;
    }
}

TEST(SortState, StableOrderKeepsEqualRowsInPlaceAndSignZeroKeepsAll)
{
    // Keys 3, 1, 3, 2, 1 tie at rows 0 and 2 (key 3) and at rows 1 and 4 (key 1).
    const std::vector<int> keys = {3, 1, 3, 2, 1};
    // The comparison returns a difference (negative, zero or positive) rather than a bool; the
    // sign argument turns it around.
    auto compare = [&](int a, int b) { return keys[static_cast<std::size_t>(a)] - keys[static_cast<std::size_t>(b)]; };
    // Ascending gives key 1 at rows 1 then 4, key 2 at row 3, and key 3 at rows 0 then 2; tied
    // rows keep their index order.
    EXPECT_EQ(StableOrder(5, compare, 1), (std::vector<int>{1, 4, 3, 0, 2}));
    // Descending is not the ascending result reversed: ties still keep index order, so 0, 2 come
    // before 3, which comes before 1, 4.
    EXPECT_EQ(StableOrder(5, compare, -1), (std::vector<int>{0, 2, 3, 1, 4}));
    // Sign 0 gives the identity order, which is the added order before any header click.
    EXPECT_EQ(StableOrder(5, compare, 0), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(StableOrder(0, compare, 1).empty());
    // StableOrderByKeys works from keys made once and must agree with the comparison form for
    // every sign.
    EXPECT_EQ(StableOrderByKeys(keys, 1), StableOrder(5, compare, 1)) << "keys made once sort alike";
    EXPECT_EQ(StableOrderByKeys(keys, -1), StableOrder(5, compare, -1));
    EXPECT_EQ(StableOrderByKeys(keys, 0), StableOrder(5, compare, 0));
}

TEST(SortState, NextValueWrapsAndRepairsOutOfRange)
{
    // Each triple is value, count and expected next value: the last value wraps to 0 (2 of 3), an
    // out-of-range value such as -1 or 7 of 3 restarts at 0, and counts of 1 and 0 give 0.
    const int cases[][3] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {-1, 3, 0}, {7, 3, 0}, {0, 1, 0}, {0, 0, 0}};
    for (const auto& [value, count, next] : cases)
        EXPECT_EQ(NextValue(value, count), next) << value << " of " << count;
}

// ---- The model under a view ---------------------------------------------------

struct TPort {
    int key = 0;      // the device's order
    QString name;
    int speed = 0;    // a value column
    int duplex = 0;   // another
};

using TModel = TRecordListModel<TPort>;

// Builds a real view over a record model, so sorting, selection and painting go through Qt as they
// do on the pages.
class RecordListFixture : public ::testing::Test {
protected:
    void Make(TSortRule rule)
    {
        // Columns 0 and 1 are text columns; columns 2 and 3 are value columns with fixed choices,
        // indices 0 to 2 and 0 to 1.
        std::vector<TModel::TColumn> columns(4);
        columns[0].caption = "No.";
        columns[0].width = 40;
        // Every text made increments texts, so a test can count how many cells were turned into
        // strings.
        columns[0].text = [this](const TPort& p) {
            ++texts;
            return QString::number(p.key);
        };
        // Only column 0 has a comparison; column 1 has none, yet the tests expect it sorted by
        // name regardless of case (a, B, c, d).
        columns[0].compare = [](const TPort& a, const TPort& b) { return a.key - b.key; };
        columns[1].caption = "Name";
        columns[1].text = [this](const TPort& p) {
            ++texts;
            return p.name;
        };
        columns[2].caption = "Speed";
        // A value indexes these captions: speed 0 shows Auto, and speed 2 shows 10.
        columns[2].values = {"Auto", "100", "10"};
        columns[2].value = [](const TPort& p) { return p.speed; };
        columns[2].setValue = [](TPort& p, int v) { p.speed = v; };
        columns[3].caption = "Duplex";
        columns[3].values = {"Full", "Half"};
        columns[3].value = [](const TPort& p) { return p.duplex; };
        columns[3].setValue = [](TPort& p, int v) { p.duplex = v; };
        MakeWith(std::move(columns), rule);
    }
    void MakeWith(std::vector<TModel::TColumn> columns, TSortRule rule)
    {
        // The fixture owns the parentless view, whose object name is m_List.
        view = std::make_unique<TRecordListView>(nullptr, "m_List");
        // The model takes the view as its first argument, so the view must be made first.
        model = new TModel(view.get(), std::move(columns), rule);
        view->SetModel(model);
        // A fixed 400x200 size makes the header sections and row rectangles, which the clicks and
        // the paint count depend on, predictable.
        view->resize(400, 200);
    }
    void Fill(std::vector<std::pair<int, const char*>> rows)
    {
        std::vector<TPort> records;
        // Only key and name vary; speed and duplex start at 0, which shows as Auto and Full.
        for (const auto& [key, name] : rows)
            records.push_back({key, name, 0, 0});
        // SetRows replaces every row at once; the tests below expect it to keep the chosen sort
        // and to drop the selection.
        model->SetRows(std::move(records));
    }
    void ClickHeader(int column)
    {
        QHeaderView* header = view->header();
        // Clicks the centre of the section in the header viewport, as a mouse sorts or steps that
        // column.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // The texts of a column, top to bottom, as the view's model gives them.
    std::vector<QString> Column(int column) const
    {
        std::vector<QString> out;
        // Reads through the view's model, so rows come in the order shown and texts come through
        // each column's text function.
        QAbstractItemModel* shown = view->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            out.push_back(shown->index(row, column).data().toString());
        return out;
    }
    // Column 1 is Name.
    std::vector<QString> Names() const { return Column(1); }

    std::unique_ptr<TRecordListView> view;
    TModel* model = nullptr;
    // Counts calls of the text functions of columns 0 and 1; a test resets it before the step it
    // measures.
    int texts = 0;
};

TEST_F(RecordListFixture, HeaderClicksSortByTheRuleAndRowsKeepTheDeviceOrderUntilThen)
{
    // Rows keyed 1 to 4 are named c, a, d, B, so ascending by key is the added order and byKeyDown
    // is its reverse.
    const std::vector<QString> added = {"c", "a", "d", "B"};
    const std::vector<QString> byNameUp = {"a", "B", "c", "d"}, byNameDown = {"d", "c", "B", "a"};
    const std::vector<QString> byKeyUp = {"c", "a", "d", "B"}, byKeyDown = {"B", "d", "a", "c"};
    struct TCase {
        TSortRule rule;
        std::vector<int> clicks;
        std::vector<std::vector<QString>> after; // the names after each click
    };
    const TCase cases[] = {
        // Back on Name after No.: its own direction flips to descending.
        {TSortRule::PerColumn, {1, 0, 1}, {byNameUp, byKeyUp, byNameDown}},
        {TSortRule::PerColumn, {0, 0, 0}, {byKeyUp, byKeyDown, byKeyUp}},
        // One direction: another column starts ascending, the same one reverses.
        {TSortRule::WholeList, {1, 0, 1}, {byNameUp, byKeyUp, byNameUp}},
        {TSortRule::WholeList, {1, 1, 0}, {byNameUp, byNameDown, byKeyUp}},
        {TSortRule::None, {1, 0, 1}, {added, added, added}},
    };
    for (const TCase& t : cases) {
        // Each case rebuilds the view and the model, so no sort from the previous case remains.
        Make(t.rule);
        // The view is shown before clicking, so the header has laid-out sections to hit.
        view->show();
        Fill({{1, "c"}, {2, "a"}, {3, "d"}, {4, "B"}});
        EXPECT_EQ(Names(), added) << "device order before any click";
        for (std::size_t i = 0; i < t.clicks.size(); ++i) {
            ClickHeader(t.clicks[i]);
            EXPECT_EQ(Names(), t.after[i]) << "rule " << static_cast<int>(t.rule) << " click " << i;
        }
    }
}

TEST_F(RecordListFixture, SortIsStableAndTheSelectionFollowsItsRecord)
{
    Make(TSortRule::PerColumn);
    // The a rows are keys 2 and 4; the b rows are keys 1, 3 and 5.
    Fill({{1, "b"}, {2, "a"}, {3, "b"}, {4, "a"}, {5, "b"}});
    view->SetCurrentRow(4); // key 5
    ClickHeader(1);
    // Ascending by name gives the a rows (2, 4) and then the b rows (1, 3, 5) in key order, so key
    // 5 stays at row 4 and remains current.
    EXPECT_EQ(Column(0), (std::vector<QString>{"2", "4", "1", "3", "5"}));
    EXPECT_EQ(view->CurrentRow(), 4);
    ClickHeader(1);
    EXPECT_EQ(Column(0), (std::vector<QString>{"1", "3", "5", "2", "4"})) << "equal names keep their order";
    // Key 5 is now at row 2; the test finds it through At rather than by a fixed row number, and
    // it must be the only selected row.
    EXPECT_EQ(model->At(view->CurrentRow()).key, 5);
    EXPECT_EQ(view->SelectedRows(), std::vector<int>{view->CurrentRow()});
}

TEST_F(RecordListFixture, RowsAddedAndRemovedKeepTheSelectionAndTheSortedPlace)
{
    Make(TSortRule::WholeList);
    Fill({{1, "b"}, {2, "d"}});
    view->SetCurrentRow(1); // "d"
    // Append returns the row the record lands on; with no sort yet, that is the end, index 2.
    EXPECT_EQ(model->Append({3, "e"}), 2) << "unsorted: at the end";
    ClickHeader(1);
    // Once sorted by name (b, d, e), a goes first at index 0; c then lands between b and d at
    // index 2.
    EXPECT_EQ(model->Append({4, "a"}), 0) << "sorted: at its place";
    EXPECT_EQ(model->Append({5, "c"}), 2);
    EXPECT_EQ(Names(), (std::vector<QString>{"a", "b", "c", "d", "e"}));
    // d has moved from row 1 to row 3 but is still current.
    EXPECT_EQ(model->At(view->CurrentRow()).name, "d");
    // Removing a row above the current one shifts it up, and d stays current.
    model->Remove(0);
    EXPECT_EQ(model->At(view->CurrentRow()).name, "d");
    // Removing the current row itself leaves b, c, e.
    model->Remove(view->CurrentRow());
    EXPECT_EQ(Names(), (std::vector<QString>{"b", "c", "e"}));
    // FindLast gives the shown row of the last match: key 5, named c, at row 1.
    EXPECT_EQ(model->FindLast([](const TPort& p) { return p.key == 5; }), 1);
    // Move puts row 2 (e) at row 0 even while sorted by name, and the list shows the moved order.
    model->Move(2, 0);
    EXPECT_EQ(Names(), (std::vector<QString>{"e", "b", "c"}));
    model->Clear();
    // After Clear there is no current row, which reads as -1.
    EXPECT_EQ(view->CurrentRow(), -1);
    EXPECT_EQ(view->model()->rowCount(), 0);
}

TEST_F(RecordListFixture, RefillKeepsTheChosenSort)
{
    Make(TSortRule::PerColumn);
    Fill({{1, "b"}, {2, "a"}});
    // Two clicks on Name make it descending, so the new rows x, z, y appear as z, y, x without
    // another click.
    ClickHeader(1);
    ClickHeader(1);
    Fill({{1, "x"}, {2, "z"}, {3, "y"}});
    EXPECT_EQ(Names(), (std::vector<QString>{"z", "y", "x"}));
}

// The row the editors show follows the selection, however the operator
// makes it: a mouse press makes the row current before it selects it, Tab
// into the list makes the first row current without selecting it, Ctrl+click
// unselects the current row. Each case starts from no selection; `shown` is
// the last row handed to the editors.
TEST_F(RecordListFixture, RowEditorShowsTheSelectedRowWhicheverWayItIsChosen)
{
    enum TStep { Click, CtrlClick, ShiftClick, Tab, Down, Up, CtrlSpace };
    struct TCase {
        const char* name;
        QAbstractItemView::SelectionMode mode;
        std::vector<std::pair<TStep, int>> steps; // the row clicked; unused for keys
        int shown;
        std::vector<int> selected;
    };
    const auto single = QAbstractItemView::SingleSelection;
    const auto extended = QAbstractItemView::ExtendedSelection;
    // In the last case, the first Ctrl+click adds row 1 and shows it; the second unselects the
    // current row 1, and the editors fall back to row 3, the first row still selected.
    const TCase cases[] = {
        {"a click", single, {{Click, 2}}, 2, {2}},
        {"another click", single, {{Click, 2}, {Click, 0}}, 0, {0}},
        {"Ctrl+click on the selected row unselects it", single, {{Click, 1}, {CtrlClick, 1}}, -1, {}},
        {"Ctrl+click on another row", single, {{Click, 1}, {CtrlClick, 3}}, 3, {3}},
        {"Tab makes a row current, not selected", single, {{Tab, 0}}, -1, {}},
        {"the arrow keys", single, {{Click, 1}, {Down, 0}, {Down, 0}, {Up, 0}}, 2, {2}},
        {"Ctrl+Space selects the current row", single, {{Tab, 0}, {CtrlSpace, 0}}, 0, {0}},
        {"Shift+click extends and shows the row clicked", extended, {{Click, 1}, {ShiftClick, 3}}, 3, {1, 2, 3}},
        {"Ctrl+click adds a row", extended, {{Click, 0}, {CtrlClick, 2}}, 2, {0, 2}},
        {"Ctrl+click unselects the current one: the first selected is shown",
         extended,
         {{Click, 3}, {CtrlClick, 1}, {CtrlClick, 1}},
         3,
         {3}},
    };
    for (const TCase& t : cases) {
        Make(TSortRule::None);
        view->setSelectionMode(t.mode);
        Fill({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}});
        // -2 differs from every expected value, so each case also proves that the callback ran.
        int shown = -2;
        // Made after Fill and before show, so it watches every step the operator takes.
        Pages::TRowEditor editor(view.get(), [&shown](int row) { shown = row; });
        view->show();
        for (const auto& [step, row] : t.steps) {
            switch (step) {
            case Click: WindowTest::ClickRow(view.get(), row); break;
            case CtrlClick: WindowTest::CtrlClickRow(view.get(), row); break;
            case ShiftClick: WindowTest::ShiftClickRow(view.get(), row); break;
            // FocusList gives the list focus as Tab would, making row 0 current without selecting
            // it.
            case Tab: WindowTest::FocusList(view.get()); break;
            case Down: WindowTest::PressKey(view.get(), Qt::Key_Down); break;
            case Up: WindowTest::PressKey(view.get(), Qt::Key_Up); break;
            case CtrlSpace: WindowTest::PressKey(view.get(), Qt::Key_Space, Qt::ControlModifier); break;
            }
        }
        EXPECT_EQ(shown, t.shown) << t.name;
        // editor.Row() must agree with the last value handed to the callback.
        EXPECT_EQ(editor.Row(), t.shown) << t.name;
        EXPECT_EQ(view->SelectedRows(), t.selected) << t.name;
    }
}

// New rows drop the selection (no signal from the view's own model reset),
// a sort moves the selected row: the editors follow both.
TEST_F(RecordListFixture, RowEditorFollowsNewRowsAndTheSort)
{
    Make(TSortRule::PerColumn);
    view->show();
    Fill({{1, "b"}, {2, "a"}, {3, "c"}});
    int shown = -2;
    // The editor is made after the fill, so shown stays -2 until the click.
    Pages::TRowEditor editor(view.get(), [&shown](int row) { shown = row; });
    WindowTest::ClickRow(view.get(), 0); // "b"
    ASSERT_EQ(shown, 0);
    // Sorting by name gives a, b, c, so b moves from row 0 to row 1, and the editor is called
    // again without any click.
    ClickHeader(1);
    EXPECT_EQ(shown, 1) << "sorted by name, b is second";
    // A refill resets the view's model without a selection signal, yet the editor still reports
    // -1.
    Fill({{1, "x"}});
    EXPECT_EQ(shown, -1);
}

// Grid lines are drawn in the style's grid colour at the bottom of each row
// and the right edge of each column, only when asked for.
TEST_F(RecordListFixture, GridLinesAreDrawnOnlyWhenAskedFor)
{
    Make(TSortRule::None);
    Fill({{1, "a"}, {2, "b"}});
    view->show();
    // The Name cell of row 0; its bottom line and right edge are where grid lines are drawn.
    const QRect first = view->visualRect(model->index(0, 1));
    const QPoint bottom(first.center().x(), first.bottom());
    const QPoint edge(first.right(), first.center().y());
    const auto color = [&] {
        // grab renders the viewport itself, so the colours compared are the ones actually painted.
        const QImage shot = view->viewport()->grab().toImage();
        return std::make_pair(shot.pixelColor(bottom), shot.pixelColor(edge));
    };
    const auto [plainBottom, plainEdge] = color();
    EXPECT_FALSE(Pages::ShowsGridLines(view.get()));
    Pages::ShowGridLines(view.get());
    // A second call must neither double the effect nor turn it off.
    Pages::ShowGridLines(view.get()); // once is enough
    const auto [gridBottom, gridEdge] = color();
    EXPECT_NE(gridBottom, plainBottom);
    EXPECT_NE(gridEdge, plainEdge);
    // Both lines share one colour.
    EXPECT_EQ(gridBottom, gridEdge);
    EXPECT_TRUE(Pages::ShowsGridLines(view.get()));
}

TEST_F(RecordListFixture, EditorLoadsTheSelectedRowAndChangesOnlyThatRow)
{
    Make(TSortRule::None);
    QComboBox speed(view.get());
    // The combo is bound to column 2, Speed.
    Pages::TRowValueEditor editor(view.get(), 2, &speed);
    view->show();
    Fill({{1, "a"}, {2, "b"}, {3, "c"}});
    // Row 1 gets speed 2, which shows as 10.
    model->Edit(1, [](TPort& p) { p.speed = 2; });
    // The editor filled the combo with the column's three captions.
    EXPECT_EQ(speed.count(), 3);
    EXPECT_EQ(speed.currentIndex(), -1) << "no row selected";

    WindowTest::ClickRow(view.get(), 1);
    EXPECT_EQ(speed.currentText(), "10");
    WindowTest::ClickRow(view.get(), 0);
    EXPECT_EQ(speed.currentText(), "Auto");

    speed.show();
    // Down from Auto picks 100 (value 1) and writes it only into row 0, the selected row.
    QTest::keyClick(&speed, Qt::Key_Down); // the operator picks "100"
    EXPECT_EQ(Column(2), (std::vector<QString>{"100", "10", "Auto"}));
    // Index 2 would be 10, but row 0 keeps 1 because the editor writes only on the operator's
    // choices.
    speed.setCurrentIndex(2); // a change by code is not the operator's
    EXPECT_EQ(model->At(0).speed, 1);

    // In single selection, Ctrl+click unselects row 0; the row stays current, but the editor
    // clears the combo.
    WindowTest::CtrlClickRow(view.get(), 0); // unselected, still current
    EXPECT_EQ(speed.currentIndex(), -1);
    // A key on the combo with no row selected writes no row.
    QTest::keyClick(&speed, Qt::Key_Down);
    EXPECT_EQ(Column(2), (std::vector<QString>{"100", "10", "Auto"})) << "no row is changed without a selection";
}

TEST_F(RecordListFixture, ValueHeaderSetsEveryRowSteppingTheFirstRowsValue)
{
    Make(TSortRule::PerColumn);
    QComboBox duplex(view.get());
    Pages::TRowValueEditor editor(view.get(), 3, &duplex);
    view->show();
    Fill({{1, "a"}, {2, "b"}, {3, "c"}});
    // Row 0 gets speed 2 (10); row 2 gets duplex 1 (Half).
    model->Edit(0, [](TPort& p) { p.speed = 2; });
    model->Edit(2, [](TPort& p) { p.duplex = 1; });
    WindowTest::ClickRow(view.get(), 2);
    EXPECT_EQ(duplex.currentText(), "Half");

    // A click on a value column's header sets every row to the first row's value stepped by
    // NextValue: 2 of 3 wraps to 0 (Auto), and the next click gives 1 (100).
    ClickHeader(2);
    EXPECT_EQ(Column(2), (std::vector<QString>(3, "Auto"))) << "10 steps round to Auto";
    ClickHeader(2);
    EXPECT_EQ(Column(2), (std::vector<QString>(3, "100")));
    // Row 0's duplex is 0 (Full), so the first click gives Half and the second wraps back to Full.
    ClickHeader(3);
    EXPECT_EQ(Column(3), (std::vector<QString>(3, "Half")));
    ClickHeader(3);
    EXPECT_EQ(Column(3), (std::vector<QString>(3, "Full")));
    // Row 2 is still selected, so its combo reloads when the header changes its value.
    EXPECT_EQ(duplex.currentText(), "Full") << "the editor follows its row";
    EXPECT_EQ(Names(), (std::vector<QString>{"a", "b", "c"})) << "a value header does not sort";
}

// Numbers sort as numbers ("10" after "9"), and a text column can sort by a
// field of its row rather than by its text.
TEST_F(RecordListFixture, NumberAndKeyedColumnsSortByTheValueNotTheText)
{
    // The Name column is given &TPort::key as its sort field, so it sorts by key rather than by
    // its text.
    MakeWith({NumberColumn<TPort>("No.", 40, &TPort::key),
              TextColumn<TPort>(
                  "Name", 0, [](const TPort& p) { return p.name; }, &TPort::key)},
             TSortRule::WholeList);
    view->show();
    Fill({{9, "x9"}, {10, "x10"}, {100, "x100"}, {2, "x2"}});
    ClickHeader(0);
    // Keys 9, 10, 100, 2 sort as numbers to 2, 9, 10, 100, not in the text order 10, 100, 2, 9.
    EXPECT_EQ(Column(0), (std::vector<QString>{"2", "9", "10", "100"}));
    ClickHeader(1);
    // By text, x10 would come before x2; sorting by key puts it after x9.
    EXPECT_EQ(Names(), (std::vector<QString>{"x2", "x9", "x10", "x100"}));
    ClickHeader(1);
    EXPECT_EQ(Names(), (std::vector<QString>{"x100", "x10", "x9", "x2"}));
}

TEST_F(RecordListFixture, TextsAreMadeOnlyForTheRowsShown)
{
    Make(TSortRule::PerColumn);
    view->show();
    std::vector<TPort> records;
    // 16384 rows whose names count down, so the name order and the key order are opposite.
    for (int i = 0; i < 16384; ++i)
        records.push_back({i, QString::number(16384 - i), 0, 0});
    model->SetRows(std::move(records));
    // texts is reset after SetRows, so only painting is counted.
    texts = 0;
    // Pending events are handled before the synchronous repaint, so the view has taken in the
    // model change.
    QApplication::processEvents();
    view->repaint();
    QApplication::processEvents();
    EXPECT_GT(texts, 0) << "the view painted";
    EXPECT_LT(texts, 200) << "a 200-pixel view shows a few rows, not 16,384";

    // Column 0 sorts by its compare function, so sorting asks for no texts; only the repaint makes
    // any.
    ClickHeader(0); // sorts by a comparison, no texts
    texts = 0;
    view->repaint();
    EXPECT_LT(texts, 200);
    // Ascending by key, key 0 comes first.
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), "0");
}

} // namespace
