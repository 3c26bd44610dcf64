/*
 * Exercises the per-device property store. GetProperty creates a default-valued entry on first use
 * and returns that same object afterwards, separately for each device, while PeekProperty returns
 * the stored entry or null. Types sharing one kGetCode share one slot, so asking for the other
 * layout replaces the stored one. Property<T>::Assign copies the data deeply and leaves the target
 * untouched when the source is of another class or is the target itself.
 */
#include "tests/fixtures/ProtocolFixture.h"

#include <vector>

namespace {

using namespace VeskTest;

struct TFormA {
    static constexpr u16 kGetCode = 0x0206;
    u8 valid = 0;
    std::vector<u32> rows;
};

struct TFormB {
    static constexpr u16 kGetCode = 0x0206; // the same key, another layout
    u8 valid = 0;
    std::string text;
};

class Properties : public ProtocolFixture {};

TEST_F(Properties, CreatedEmptyOnFirstUseAndReturnedAfterwards)
{
    TDevice* d = FindDevice(MacOf(1), true);
    TFormA* a = GetProperty<TFormA>(d);
    EXPECT_EQ(a->valid, 0);
    a->valid = 1;
    EXPECT_EQ(GetProperty<TFormA>(d), a);
    EXPECT_EQ(d->Properties().Size(), 1u);
    TDevice* other = FindDevice(MacOf(2), true);
    EXPECT_NE(GetProperty<TFormA>(other), a);
    EXPECT_EQ(GetProperty<TFormA>(other)->valid, 0);
}

TEST_F(Properties, SharedKeyNeverYieldsTheOtherForm)
{
    TDevice* d = FindDevice(MacOf(1), true);
    GetProperty<TFormA>(d)->rows = {1, 2, 3};
    TFormB* b = GetProperty<TFormB>(d);
    EXPECT_EQ(b->valid, 0);
    EXPECT_TRUE(b->text.empty());
    // Asking for TFormB replaced TFormA in the shared slot, so a peek for TFormA now finds
    // nothing.
    EXPECT_EQ(PeekProperty<TFormA>(d), nullptr);
    EXPECT_EQ(PeekProperty<TFormB>(d), b);
    EXPECT_EQ(d->Properties().Size(), 1u);
}

TEST_F(Properties, AssignCopiesDeeplyAndOnlyTheSameClass)
{
    auto source = std::make_unique<Property<TFormA>>();
    source->Data().valid = 1;
    source->Data().rows = {7, 8};
    Property<TFormA> target;
    target.Assign(source.get());
    source.reset();
    EXPECT_EQ(target.Data().rows, (std::vector<u32>{7, 8}));

    Property<TFormB> other;
    other.Data().text = "x";
    target.Assign(&other);
    EXPECT_EQ(target.Data().rows, (std::vector<u32>{7, 8}));
    target.Assign(&target);
    EXPECT_EQ(target.Data().valid, 1);
}

} // namespace
