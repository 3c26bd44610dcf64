/*
 * Parses a saved syslog XML file into one TReadEntry per Entry element, taking EventId from its
 * attribute and the other fields from the Facility, Severity, Address, Time and Message children.
 * Field elements before the first Entry and unknown elements are skipped. A failed open or an XML
 * error is a non-fatal test failure, and whatever was read is returned.
 */
#include "tests/unit/syslog/SyslogFileReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace SyslogTest {

std::vector<TReadEntry> ReadSyslogFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TReadEntry> out;
    // readNext yields Invalid on the first parse error, which ends the loop. The error is then
    // reported after it.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"Entry") {
            out.push_back({});
            out.back().eventId = xml.attributes().value("EventId").toString();
        } else if (!out.empty()) {
            QString* field = xml.name() == u"Facility"   ? &out.back().facility
                             : xml.name() == u"Severity" ? &out.back().severity
                             : xml.name() == u"Address"  ? &out.back().address
                             : xml.name() == u"Time"     ? &out.back().time
                             : xml.name() == u"Message"  ? &out.back().message
                                                         : nullptr;
            // readElementText raises an error if a field holds a child element, so a message that
            // leaked markup fails the final check.
            if (field)
                *field = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

} // namespace SyslogTest
