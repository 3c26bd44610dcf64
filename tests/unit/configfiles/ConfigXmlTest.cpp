// The XML layer under both files: hostile documents are refused whole, and
// files are read within a size limit and replaced only by a complete write.
#include "app/files/ConfigXml.h"
#include "app/files/DeviceListFile.h"
#include "app/files/FilterFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace ConfigFile;

// Nested(depth) gives a chain of depth elements, for example Nested(2) is "<a><a></a></a>", so
// Nested(kMaxDepth) sits exactly at the depth limit and one more level crosses it.
QByteArray Nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

TEST(ConfigXml, HostileOrBrokenDocumentsAreRefusedByBothLoaders)
{
    // Entity b refers to a ten times and a is ten characters long, so the MacAddr value would
    // expand to 100 characters; every loader is expected to refuse the document instead.
    const char* const laughs = "<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY a \"aaaaaaaaaa\">"
                               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><Config><Devices>"
                               "<Device MacAddr=\"&b;\" Type=\"1\" Address=\"10.0.0.1\"/></Devices></Config>";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"not XML", "Config"},
        {"unclosed", "<Config><Devices><Device MacAddr=\"02:00:00:00:00:01\" Type=\"1\" Address=\"10.0.0.1\"/>"},
        {"mismatched", "<Config><Devices></Config></Devices>"},
        {"two document elements", "<Config/><Config/>"},
        {"entity expansion", laughs},
        {"external entity", "<!DOCTYPE c [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Config>&x;</Config>"},
        {"undeclared entity", "<Config><Discovery><Method>&x;</Method></Discovery></Config>"},
        {"too deep", Nested(kMaxDepth + 1)},
        {"too many elements", "<Config>" + QByteArray("<D/>").repeated(kMaxNodes) + "</Config>"},
        {"too large", "<Config>" + QByteArray(kMaxFileBytes, ' ') + "</Config>"},
    };
    // Each case goes through the raw parser, the device list reader and the filter reader, and all
    // three must refuse it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseXml(c.bytes), nullptr);
        EXPECT_FALSE(ReadDeviceList(c.bytes).loaded);
        Filter::TFilterSettings out;
        // Failed, rather than NoDiscovery, shows that the filter reader rejected the whole
        // document and did not just find no Discovery element.
        EXPECT_EQ(ReadFilterFile(c.bytes, Filter::TFilterSettings(), out), TFilterRead::Failed);
    }
    // Just within the limits.
    EXPECT_NE(ParseXml(Nested(kMaxDepth)), nullptr);
    // kMaxNodes - 1 children plus the Config element makes exactly kMaxNodes elements, which
    // parses, while the case above with kMaxNodes children fails, so the document element counts
    // toward the limit.
    EXPECT_NE(ParseXml("<Config>" + QByteArray("<D/>").repeated(kMaxNodes - 1) + "</Config>"), nullptr);
}

TEST(ConfigXml, ReadsWithinTheLimitAndReplacesFilesWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Config.xml");
    QByteArray bytes;
    EXPECT_FALSE(ReadFile(path, bytes)); // missing

    ASSERT_TRUE(WriteFile(path, "<Config/>"));
    ASSERT_TRUE(WriteFile(path, "<Config><Devices/></Config>"));
    ASSERT_TRUE(ReadFile(path, bytes));
    EXPECT_EQ(bytes, "<Config><Devices/></Config>");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Config.xml"}); // no temporary left

    // A folder that does not exist: nothing is written, nothing is left.
    EXPECT_FALSE(WriteFile(dir.filePath("missing/Config.xml"), "<Config/>"));

    QFile big(dir.filePath("big.xml"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The file is one byte over kMaxFileBytes and its contents do not matter, so the refusal comes
    // from its size alone.
    ASSERT_TRUE(big.resize(kMaxFileBytes + 1));
    big.close();
    EXPECT_FALSE(ReadFile(big.fileName(), bytes));
}

} // namespace
