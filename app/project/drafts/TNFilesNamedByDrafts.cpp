#include "TNFilesNamedByDrafts.h"

#include "TNSingleName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <functional>

namespace {

// A draft's documents are written by the program; one far larger than any is not read whole.
constexpr qint64 kLargestDocument = 256 * 1024 * 1024;

// The folder's path with its final "/" as a document spells it, and as the clean-up walks it.
struct SFolderSpelling {
    QString named;
    QString walked;
};

// Every place in the text where the folder's path begins a path: to the end of the text, or to a
// character that no path the program writes holds, as a list of paths joined in one value has.
void addPathsIn(const QString& text, const SFolderSpelling& folder, QSet<QString>* files)
{
    static const QString kEnds = QStringLiteral("|;\n\r\t\"<>*?");
    for (int at = text.indexOf(folder.named); at >= 0; at = text.indexOf(folder.named, at + 1)) {
        int end = at + folder.named.size();
        while (end < text.size() && !kEnds.contains(text.at(end)))
            ++end;
        const QString rest = text.mid(at + folder.named.size(), end - at - folder.named.size());
        files->insert(QDir::cleanPath(folder.walked + rest));
    }
}

// Every value of the document, attributes and texts of XML, strings of JSON; up to where it
// stops being either.
void forEachValue(const QByteArray& document, const std::function<void(const QString&)>& take)
{
    QJsonParseError error {};
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error == QJsonParseError::NoError) {
        std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& value) {
            if (value.isString()) {
                take(value.toString());
            } else if (value.isArray()) {
                for (const QJsonValue& entry : value.toArray())
                    walk(entry);
            } else if (value.isObject()) {
                const QJsonObject object = value.toObject();
                for (auto entry = object.constBegin(); entry != object.constEnd(); ++entry)
                    walk(entry.value());
            }
        };
        walk(json.isObject() ? QJsonValue(json.object()) : QJsonValue(json.array()));
        return;
    }
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                take(attribute.value().toString());
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            take(reader.text().toString());
        }
    }
}

// A document may name the folder by its path or, through a link on the way, by its canonical one.
QList<SFolderSpelling> spellingsOf(const QString& folder)
{
    const QString walked = QDir::cleanPath(folder) + QLatin1Char('/');
    QList<SFolderSpelling> spellings { { walked, walked } };
    const QString canonical = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    if (canonical.size() > 1 && canonical != walked)
        spellings.append({ canonical, walked });
    return spellings;
}

} // namespace

void addNamedBy(const QByteArray& document, const QString& folder, STNNamedByDrafts* named)
{
    if (folder.isEmpty() || document.isEmpty())
        return;
    const QList<SFolderSpelling> spellings = spellingsOf(folder);
    STNNamedByDrafts found;
    forEachValue(document, [&](const QString& value) {
        for (const SFolderSpelling& spelling : spellings)
            addPathsIn(value, spelling, &found.files);
        if (isSingleName(value))
            found.names.insert(value);
    });
    named->files.unite(found.files);
    named->names.unite(found.names);
}

STNNamedByDrafts namedByDrafts(const QString& draftsRoot, const QString& folder)
{
    STNNamedByDrafts named;
    if (draftsRoot.isEmpty())
        return named;
    const QStringList documents { QStringLiteral("*.xml"), QStringLiteral("*.json") };
    for (const QFileInfo& draft : QDir(draftsRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QFileInfo& file : QDir(draft.filePath()).entryInfoList(documents, QDir::Files)) {
            QFile reader(file.filePath());
            if (file.size() > kLargestDocument || !reader.open(QIODevice::ReadOnly))
                continue;
            addNamedBy(reader.readAll(), folder, &named);
        }
    }
    return named;
}
