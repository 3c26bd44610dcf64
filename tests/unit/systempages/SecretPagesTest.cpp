// Typed secrets in the main window: the login page and Admin Password keep
// a typed password only until it is sent or the page is left, and the new
// credentials are bounded by their 16-byte fields.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "protocol/features/VeskBasicsPassword.h"

#include <QPushButton>

namespace SystemPagesTest {
namespace {

const QString kPassword = "System/User Authentication";

class SecretPages : public SystemPages {};

TEST_F(SecretPages, TheLoginPasswordIsWipedOnceSent)
{
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw)) << w.Error();
    QWidget* login = PageObject("TModuleBasics");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(TPageWindow::Find<QLineEdit>(login, "m_Password")->text().isEmpty());
}

TEST_F(SecretPages, AdminPasswordIsWipedOnceSentAndWhenThePageIsLeft)
{
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(Show({&sw}, kPassword)) << w.Error();
    Type("m_Username", "root");
    Type("m_Password", "n3w-secret");
    Type("m_Confirm", "n3w-secret");
    PressReturn("m_Confirm");
    EXPECT_EQ(sw.user, "root");
    EXPECT_EQ(sw.password, "n3w-secret");
    for (const char* name : {"m_Password", "m_Confirm"})
        EXPECT_TRUE(Get<QLineEdit>(name)->text().isEmpty()) << name;
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());

    Type("m_Password", "typed");
    Type("m_Confirm", "typed");
    ASSERT_TRUE(w.OpenPage("System/System Information")) << w.Error();
    QWidget* page = PageObject("TModuleBasicsPassword");
    ASSERT_NE(page, nullptr);
    for (const char* name : {"m_Password", "m_Confirm"})
        EXPECT_TRUE(TPageWindow::Find<QLineEdit>(page, name)->text().isEmpty()) << name;
}

// Each text travels in a 16-byte field: typing stops there instead of the
// text being cut on the way, also for characters of several bytes.
TEST_F(SecretPages, AdminCredentialsStopAtTheirFieldsBytes)
{
    TSimSwitch& sw = AddSwitch(1);
    ASSERT_TRUE(Show({&sw}, kPassword)) << w.Error();
    Type("m_Username", QString(9, QChar(0x00E9))); // two bytes each: eight fit
    EXPECT_EQ(Get<QLineEdit>("m_Username")->text(), QString(8, QChar(0x00E9)));
    Type("m_Password", "0123456789ABCDEFGH");
    Type("m_Confirm", "0123456789ABCDEFGH");
    EXPECT_EQ(Get<QLineEdit>("m_Password")->text(), "0123456789ABCDEF");
    Click("m_Apply");
    EXPECT_EQ(sw.password, "0123456789ABCDEF");
    EXPECT_EQ(sw.user, QString(8, QChar(0x00E9)).toStdString());
}

} // namespace
} // namespace SystemPagesTest
