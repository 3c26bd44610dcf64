// The small XML layer under the device list and discovery filter files: a
// whole document read into a tree of our own with limits on size, depth and
// element count (no DTD, no entity references), so that a loader walks a
// finished tree and changes nothing when the file is bad; and the file
// read and write (a temporary file renamed into place) beside it.
#pragma once

#include <QByteArray>
#include <QString>

class QXmlStreamWriter;

#include <memory>
#include <utility>
#include <vector>

namespace ConfigFile {

// What the save and open dialogs of both files offer.
inline constexpr const char* kDefaultName = "Config.xml";
inline constexpr const char* kSaveFilter = "XML Document (*.xml)";
inline constexpr const char* kOpenFilter = "XML Document (*.xml);;All files (*)";
inline constexpr const char* kLoadFailedText = "Failed to load config";

inline constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
inline constexpr int kMaxDepth = 32;
// Elements and attributes together.
inline constexpr int kMaxNodes = 200000;

struct TXmlElement {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text; // the character data directly inside, concatenated
    std::vector<std::unique_ptr<TXmlElement>> children;

    // The first child element of that name, or null.
    const TXmlElement* Child(const QString& childName) const;
    // The attribute's value, or null when it is absent.
    const QString* Attribute(const QString& attributeName) const;
};

// The document element of a well-formed document within the limits; null
// for anything else (malformed, a DTD, an entity reference, too deep, too
// many nodes, too large).
std::unique_ptr<TXmlElement> ParseXml(const QByteArray& bytes);

// The whole file; false when it cannot be opened or exceeds kMaxFileBytes.
bool ReadFile(const QString& path, QByteArray& out);
// An indented XML 1.0 document with its Config element open.
void StartConfigDocument(QXmlStreamWriter& writer);
// Writes to a temporary file beside the target and renames it into place,
// so a failed save leaves the old file as it was; `error` says why it failed.
bool WriteFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The report of a file that could not be written, in the form of the
// program's standard error box.
QString WriteFailedText(const QString& path, const QString& error);

} // namespace ConfigFile
