#include "TNFilesNamedByDrafts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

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

void addJsonPaths(const QJsonValue& value, const SFolderSpelling& spelling, QSet<QString>* files)
{
    if (value.isString()) {
        addPathsIn(value.toString(), spelling, files);
    } else if (value.isArray()) {
        for (const QJsonValue& entry : value.toArray())
            addJsonPaths(entry, spelling, files);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto entry = object.constBegin(); entry != object.constEnd(); ++entry)
            addJsonPaths(entry.value(), spelling, files);
    }
}

void addXmlPaths(const QByteArray& document, const SFolderSpelling& spelling, QSet<QString>* files)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                addPathsIn(attribute.value().toString(), spelling, files);
        } else if (token == QXmlStreamReader::Characters) {
            addPathsIn(reader.text().toString(), spelling, files);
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

void addFilesNamedUnder(const QByteArray& document, const QString& folder, QSet<QString>* files)
{
    if (folder.isEmpty() || document.isEmpty())
        return;
    const QList<SFolderSpelling> spellings = spellingsOf(folder);
    QJsonParseError error {};
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    for (const SFolderSpelling& spelling : spellings) {
        if (error.error != QJsonParseError::NoError)
            addXmlPaths(document, spelling, files);
        else if (json.isObject())
            addJsonPaths(json.object(), spelling, files);
        else
            addJsonPaths(json.array(), spelling, files);
    }
}

QSet<QString> filesDraftsNameUnder(const QString& draftsRoot, const QString& folder)
{
    QSet<QString> files;
    if (draftsRoot.isEmpty())
        return files;
    const QStringList documents { QStringLiteral("*.xml"), QStringLiteral("*.json") };
    for (const QFileInfo& draft : QDir(draftsRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QFileInfo& file : QDir(draft.filePath()).entryInfoList(documents, QDir::Files)) {
            QFile reader(file.filePath());
            if (file.size() > kLargestDocument || !reader.open(QIODevice::ReadOnly))
                continue;
            addFilesNamedUnder(reader.readAll(), folder, &files);
        }
    }
    return files;
}
