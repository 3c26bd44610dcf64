// The one order a switch left out is named in, whatever order a page states
// its checks: what its model lacks, then a lock, then a read not in.
#include "pages/common/LeaveCauses.h"
#include "pages/common/SelectedSend.h"

#include <gtest/gtest.h>

namespace PageTest {
namespace {

using Pages::TOwnRead;

// The lock as every page words it.
const QString kLockProtocol = QStringLiteral("ring");
const QString kLock = QStringLiteral("its ring is on");
const QString kModel = Pages::LeftNoPort(9);

struct TCauseCase {
    const char* name;
    QString model;
    TOwnRead lock;
    bool read;
    QString cause;
};

class LeaveCauses : public ::testing::TestWithParam<TCauseCase> {};

TEST_P(LeaveCauses, NameTheModelThenTheLockThenTheRead)
{
    const TCauseCase& c = GetParam();
    // Stated in both orders: the cause is the same.
    const QString forward = Pages::TLeaveCauses().Model(c.model).Lock(c.lock, kLockProtocol).Read(c.read).Cause();
    const QString backward = Pages::TLeaveCauses().Read(c.read).Lock(c.lock, kLockProtocol).Model(c.model).Cause();
    EXPECT_EQ(forward, c.cause);
    EXPECT_EQ(backward, c.cause);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LeaveCauses,
    ::testing::Values(TCauseCase{"NothingStandsInTheWay", {}, TOwnRead::Off, true, {}},
                      TCauseCase{"ModelBeforeLockAndRead", kModel, TOwnRead::On, false, kModel},
                      TCauseCase{"ModelBeforeALockNotRead", kModel, TOwnRead::NotRead, true, kModel},
                      TCauseCase{"LockBeforeRead", {}, TOwnRead::On, false, kLock},
                      TCauseCase{"LockReadMissing", {}, TOwnRead::NotRead, true, Pages::kLeftNotRead},
                      TCauseCase{"PageReadMissing", {}, TOwnRead::Off, false, Pages::kLeftNotRead}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(LeaveCausesModel, TheFirstModelCauseGivenIsNamed)
{
    EXPECT_EQ(Pages::TLeaveCauses().Model({}).Model(kModel).Model(Pages::kLeftOtherPortCount).Cause(), kModel);
}

} // namespace
} // namespace PageTest
