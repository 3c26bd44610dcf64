// The page pattern: the Notify filter, no selection, several selected
// devices, stale data, refused starts and the shared helpers.
#include "tests/unit/pages/PageHarness.h"

#include "pages/common/Page.h"
#include "pages/common/PageHelpers.h"
#include "pages/common/PageMessages.h"
#include "pages/common/PortRows.h"

#include "protocol/features/VeskBasicsSettings.h"

#include <QLineEdit>

namespace PageTest {
namespace {

// A page that shows the target's system description, or the shared
// message's text when the property is not valid.
class TProbePage final : public Pages::TPage {
public:
    // Registers the edit as the page's only input and a BasicsSettings Get as the read the page
    // starts.
    explicit TProbePage(const TPageContext& context) : TPage(context, "TProbePage", "Probe")
    {
        m_Edit = NewEdit("m_Edit");
        AddInputs({m_Edit});
        AddGet<Vesk::TSessionBasicsSettingsGet>(Vesk::kCmdBasicsSettingsGet);
    }
    int fills = 0;

protected:
    void Fill(Vesk::TDevice* target) override
    {
        // `fills` lets tests count how many times the page refilled.
        ++fills;
        const auto* sys = target ? Vesk::PeekProperty<Vesk::TPropertyBasicsSettings>(target) : nullptr;
        // The description is shown only when the property exists and is valid. A missing target or
        // a failed read shows the shared fallback text.
        m_Edit->setText(sys && sys->valid ? QString::fromStdString(sys->description) : Pages::kRetrieveFailed);
    }

private:
    QLineEdit* m_Edit;
};

// A Get whose request cannot be built for one device.
class TRefusingGet final : public Vesk::TSessionGeneral<Vesk::kCmdBasicsSettingsGet, 4, 4> {
public:
    // Shared by every instance. BuildPayload returns false only for this MAC, so only that
    // device's request fails to build.
    static inline Vesk::TMacAddr refused;
    const char* GetName() const override { return "RefusingGet"; }
    bool BuildPayload(Vesk::TDevice* device, Vesk::u8*) override { return !(device->GetMac() == refused); }
};

class PagePattern : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        page = new TProbePage(Context());
        edit = Find<QLineEdit>(page, "m_Edit");
    }
    TProbePage* page = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(PagePattern, NoSelectionStartsNothingDisablesInputsAndShowsTheFrame)
{
    // With nothing selected Refresh starts no read. Enter then sends the entered notification,
    // which fills once with a null target and disables the input.
    EXPECT_EQ(page->Refresh(true), 0);
    Enter(page, {});
    EXPECT_FALSE(page->isHidden());
    EXPECT_FALSE(On(edit));
    EXPECT_EQ(page->fills, 1);
}

TEST_F(PagePattern, SeveralSelectedShowTheFirstAndIgnoreTheOthersReplies)
{
    TDevice* a = AddDevice(1, "10.0.0.1");
    TDevice* b = AddDevice(2, "10.0.0.2");
    Enter(page, {a, b});
    EXPECT_EQ(callback.sent.size(), 4u); // two Finds, then one Get each
    EXPECT_TRUE(On(edit));
    const int fills = page->fills;
    // b is not the first selected device, so its reply leaves the page untouched.
    page->Notify(b, Vesk::kCmdBasicsSettingsGet, 0);
    EXPECT_EQ(page->fills, fills) << "a reply of a non-first device changes nothing";
    page->Notify(a, Vesk::kCmdBasicsSettingsSet, 0);
    page->Notify(a, 0x0200, 0);
    EXPECT_EQ(page->fills, fills) << "codes of other features are ignored";
    page->Notify(a, Vesk::kCmdBasicsSettingsGet, 0);
    EXPECT_EQ(page->fills, fills + 1);
}

TEST_F(PagePattern, AFailedGetShowsTheFallbackNeverAnotherDevicesData)
{
    TDevice* a = AddDevice(1, "10.0.0.1");
    TDevice* b = AddDevice(2, "10.0.0.2");
    Enter(page, {a});
    const QString first = edit->text();
    EXPECT_NE(first, Pages::kRetrieveFailed);
    net.Switches()[1]->ForceStatus(Vesk::kCmdBasicsSettingsGet, 1);
    Enter(page, {b});
    // b's failed read shows the fallback, never the description a's read left in the edit.
    EXPECT_EQ(edit->text(), Pages::kRetrieveFailed);
}

TEST_F(PagePattern, NodeRemovedRefillsFromTheNewTargetOrDisables)
{
    TDevice* a = AddDevice(1, "10.0.0.1");
    TDevice* b = AddDevice(2, "10.0.0.2");
    Enter(page, {a, b});
    Select({b});
    // b is still selected, so removing a refills from b and keeps the input enabled.
    page->Notify(a, kPageNodeRemoved, 0);
    EXPECT_TRUE(On(edit));
    Select({});
    // With no selection left, the refill disables the input but keeps the page visible.
    page->Notify(nullptr, kPageNodeRemoved, 0);
    EXPECT_FALSE(On(edit));
    EXPECT_FALSE(page->isHidden());
}

TEST_F(PagePattern, ARefusedStartIsNotCountedAndTheOthersStillStart)
{
    TDevice* a = AddDevice(1, "10.0.0.1");
    TDevice* b = AddDevice(2, "10.0.0.2");
    TDevice* c = AddDevice(3, "10.0.0.3");
    Select({a, b, c});
    TRefusingGet::refused = b->GetMac();
    const auto before = Vesk::GetLiveSessionCount();
    // b's request cannot be built, so only a and c start. The return value and the live session
    // count both grow by 2, not 3.
    EXPECT_EQ(Pages::QuerySelected<TRefusingGet>(shell), 2);
    EXPECT_EQ(Vesk::GetLiveSessionCount(), before + 2);
}

// The next read of a chain needs the read before it answered and its
// property valid: a failed read ends the chain even where an earlier read
// left the property valid.
TEST_F(PagePattern, SendToDeviceWaitsForItsPrerequisite)
{
    using TNext = Vesk::TSessionBasicsSettingsGet;
    using TNeeds = Vesk::TPropertyBasicsSettings;
    TDevice* a = AddDevice(1, "10.0.0.1");
    EXPECT_EQ((Pages::SendToDevice<TNext, TNeeds>(nullptr, Vesk::kStatusOk)), 0);
    // Before any read of a, its property is not valid, so nothing is sent. After a successful Run
    // the same call sends one request.
    EXPECT_EQ((Pages::SendToDevice<TNext, TNeeds>(a, Vesk::kStatusOk)), 0);
    ASSERT_TRUE(Run(new Vesk::TSessionBasicsSettingsGet, a));
    EXPECT_EQ((Pages::SendToDevice<TNext, TNeeds>(a, Vesk::kStatusOk)), 1);
    for (Vesk::u16 failed : {Vesk::u16{Vesk::kStatusTimeout}, Vesk::u16{Vesk::kStatusNotLoggedIn}, Vesk::u16{1}})
        EXPECT_EQ((Pages::SendToDevice<TNext, TNeeds>(a, failed)), 0) << failed;
}

TEST(PortRows, NamedXXPortsAreHiddenAndTheOthersNumberedInOrder)
{
    Pages::TPortRows rows;
    const std::vector<std::string> names = {"Port.01", "Port.XX", "uplink", "Port.XX"};
    // Five ports but only four names: ports 1 and 3 are Port.XX and hidden, so the rows are 0 for
    // port 0, 1 for port 2 and 2 for the unnamed port 4. Entry 5 lies past the port count and
    // holds -1.
    rows.Build(5, &names);
    EXPECT_EQ(rows.m_HiddenPorts, 2);
    EXPECT_EQ(rows.m_RowCount, 3);
    EXPECT_EQ((std::vector<int>(rows.m_PortRows.begin(), rows.m_PortRows.begin() + 6)),
              (std::vector<int>{0, -1, 1, -1, 2, -1}));
    EXPECT_EQ(rows.PortOfRow(2), 4);
    // Forty ports without names are capped at kMaxPorts rows.
    rows.Build(40, nullptr);
    EXPECT_EQ(rows.m_RowCount, Pages::kMaxPorts);
    EXPECT_EQ(Pages::PortCaption(3), "Port.03");
}

TEST(PlaceControl, ParentsThenPlaces)
{
    QWidget parent;
    auto* child = new QWidget;
    PlaceControl(child, &parent, 10, 20, 30, 40);
    EXPECT_EQ(child->parentWidget(), &parent);
    // Arguments (10, 20, 30, 40) give x 20, y 10, width 40, height 30, so PlaceControl takes top,
    // left, height, width.
    EXPECT_EQ(child->geometry(), QRect(20, 10, 40, 30));
}

} // namespace
} // namespace PageTest
