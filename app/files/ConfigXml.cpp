/*
 * Reads and writes the program's XML configuration files. ReadFile loads at most kMaxFileBytes,
 * and ParseXml turns the bytes into a tree of TXmlElement under limits on size, node count and
 * depth. WriteFile replaces a file in one commit. StartConfigDocument opens a document with a
 * Config element that the caller goes on to fill and close.
 */
#include "app/files/ConfigXml.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace ConfigFile {

const TXmlElement* TXmlElement::Child(const QString& childName) const
{
    // The first child with the name wins; later ones of the same name are never returned.
    for (const auto& child : children)
        if (child->name == childName)
            return child.get();
    return nullptr;
}

const QString* TXmlElement::Attribute(const QString& attributeName) const
{
    // Attributes are matched by the qualified name ParseXml stored, and the first match wins.
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return &value;
    return nullptr;
}

std::unique_ptr<TXmlElement> ParseXml(const QByteArray& bytes)
{
    // Every broken limit, like any parse error, gives null rather than a partial tree.
    if (bytes.size() > kMaxFileBytes)
        return nullptr;
    QXmlStreamReader reader(bytes);
    std::unique_ptr<TXmlElement> root;
    std::vector<TXmlElement*> open;
    int nodes = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Read through a const list: walking the reader's list as a
            // temporary would copy every attribute first.
            const QXmlStreamAttributes attributes = reader.attributes();
            // Each element and each of its attributes counts as one node, so an element with three
            // attributes adds 4.
            nodes += 1 + static_cast<int>(attributes.size());
            // open holds the elements not yet closed, so its size is the current depth; with
            // kMaxDepth of them open, a further element is refused.
            if (nodes > kMaxNodes || static_cast<int>(open.size()) >= kMaxDepth)
                return nullptr;
            auto element = std::make_unique<TXmlElement>();
            element->name = reader.name().toString();
            element->attributes.reserve(static_cast<std::size_t>(attributes.size()));
            for (const QXmlStreamAttribute& a : attributes)
                element->attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            // The raw pointer stays valid after the move, because the element itself is never
            // moved again and is owned by root or by its parent.
            TXmlElement* raw = element.get();
            if (open.empty()) {
                if (root)
                    return nullptr; // a second document element
                root = std::move(element);
            } else {
                open.back()->children.push_back(std::move(element));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (open.empty())
                return nullptr;
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text outside every element is ignored, and whitespace-only runs such as indentation
            // are dropped; the other runs within one element are joined.
            if (!open.empty() && !reader.isWhitespace())
                open.back()->text += reader.text();
            break;
        // No document type and no entities: nothing outside the file itself
        // can grow or change what is read.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference: return nullptr;
        default: break;
        }
    }
    // A reader error, a document without an element or an element still open at the end all give
    // null.
    if (reader.hasError() || !root || !open.empty())
        return nullptr;
    return root;
}

bool ReadFile(const QString& path, QByteArray& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // The size is checked before reading, and at most one byte past the limit is read, so a file
    // that grew in between is still refused.
    if (size > kMaxFileBytes)
        return false;
    out = file.read(kMaxFileBytes + 1);
    return out.size() <= kMaxFileBytes && file.error() == QFileDevice::NoError;
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // Unless committed, the temporary file is removed when `file` goes.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

void StartConfigDocument(QXmlStreamWriter& writer)
{
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument(QStringLiteral("1.0"));
    // Config is left open: the caller writes its contents and must end the element and the
    // document itself.
    writer.writeStartElement(QStringLiteral("Config"));
}

QString WriteFailedText(const QString& path, const QString& error)
{
    return QStringLiteral("Cannot write %1: %2.").arg(path, error);
}

} // namespace ConfigFile
