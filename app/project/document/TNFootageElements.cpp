// The footage lists of the project document.
#include "TNFootageElements_p.h"

#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNXmlText_p.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Number of trailing characters cut from a cloud footage's display name to form its resource
// title: a 12-character name gives a 7-character title, one of exactly 5 gives an empty title, and
// a shorter name is kept whole.
constexpr int kTitleSuffix = 5;

// A member that is missing, null or not a string produces no attribute, so absent data stays
// distinct from an empty string in the JSON.
void writeStringMember(CVxXmlStreamWriter& writer, const QJsonObject& footage, const char* name)
{
    const QJsonValue member = footage.value(QLatin1String(name));
    if (member.isString())
        writeAttribute(writer, name, member.toString());
}

// Writes child elements of the footage element that is currently open. The caller must have
// written all of that element's attributes first, because a streaming writer can't add them once a
// child has started.
void writeCloudDetails(CVxXmlStreamWriter& writer, const SResourceInfo& resource, bool mediaList)
{
    if (mediaList && !resource.thumbnails.isEmpty()) {
        writer.writeStartElement(CVxLatin1String("thumbnails"));
        for (auto thumbnail = resource.thumbnails.cbegin(); thumbnail != resource.thumbnails.cend(); ++thumbnail) {
            writer.writeStartElement(CVxLatin1String("thumbnailItem"));
            writeAttribute(writer, "time", timeText(thumbnail.key()));
            writeAttribute(writer, "url", thumbnail.value());
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    // The prefix and the extension are only written as a pair; if either is empty, the interval is
    // dropped with them.
    if (mediaList && !resource.thumbnailUrlPrefix.isEmpty() && !resource.thumbnailExtension.isEmpty()) {
        writer.writeStartElement(CVxLatin1String("thumbnailInfo"));
        writeAttribute(writer, "urlPrefix", resource.thumbnailUrlPrefix);
        writeAttribute(writer, "extension", resource.thumbnailExtension);
        writeAttribute(writer, "interval", QString::number(resource.thumbnailInterval));
        writer.writeEndElement();
    }
    // Not tied to mediaList, so audio footage gets its wave data too. One channel is enough: with
    // only a right URL, the left attribute is still passed on, empty.
    if (!resource.leftChannelUrl.isEmpty() || !resource.rightChannelUrl.isEmpty()) {
        writer.writeStartElement(CVxLatin1String("waveInfo"));
        writeAttribute(writer, "leftChannelUrl", resource.leftChannelUrl);
        if (!resource.rightChannelUrl.isEmpty())
            writeAttribute(writer, "rightChannelUrl", resource.rightChannelUrl);
        writer.writeEndElement();
    }
}

// Combines two sources: paths, name and type come from the JSON record, while the id and the cloud
// details come from the resource cache, looked up by public path.
void writeFootage(CVxXmlStreamWriter& writer, const QJsonObject& footage, bool mediaList)
{
    writer.writeStartElement(CVxLatin1String("footage"));
    if (footage.value(QLatin1String("path")).isString()) {
        const QString path = footage.value(QLatin1String("path")).toString();
        writeAttribute(writer, "path", path);
        const QFileInfo file(path);
        // A path that is missing on disk or names a directory is recorded with size 0.
        writeAttribute(writer, "sizeInByte", timeText(file.isFile() ? file.size() : 0));
    }
    writeStringMember(writer, footage, "publicPath");
    writeStringMember(writer, footage, "displayName");
    const QJsonValue resType = footage.value(QLatin1String("resType"));
    // The type is passed on even when the JSON lacks it, with "local" as the default; readFootage
    // also takes an empty type as local.
    writeAttribute(writer, "resType", resType.isString() ? resType.toString() : QStringLiteral("local"));
    const QString publicPath = footage.value(QLatin1String("publicPath")).toString();
    if (!publicPath.isEmpty()) {
        const SResourceInfo resource = CTNHttpGetEffectManager::getInstance()->getCachedResourceInfo(publicPath);
        writeAttribute(writer, "resourceId", resource.id);
        writeCloudDetails(writer, resource, mediaList);
    }
    writer.writeEndElement();
}

// Changes the cached resource of the public path, made with defaults when there is none.
template <typename Change> void changeResource(const QString& publicPath, const Change& change)
{
    // The whole record is read, changed and stored again, so fields set by earlier calls survive.
    // This lets readFootage store the basic fields and the child elements add thumbnails and wave
    // URLs afterwards under the same key.
    CTNHttpGetEffectManager& cache = *CTNHttpGetEffectManager::getInstance();
    SResourceInfo resource = cache.getCachedResourceInfo(publicPath);
    change(resource);
    cache.setResourceInfo(publicPath, resource);
}

void readThumbnails(CVxXmlStreamReader& reader, const QString& publicPath)
{
    while (reader.readNextStartElement()) {
        if (isElement(reader, "thumbnailItem")) {
            const CVxXmlStreamAttributes attributes = reader.attributes();
            changeResource(publicPath, [&attributes](SResourceInfo& resource) {
                resource.thumbnails.insert(
                    timeAttribute(attributes, "time"), attributeText(attributes, "url").toString());
            });
        }
        // Moves to the end of this item. Without it, the next readNextStartElement would meet the
        // item's own end tag, return false and end the loop after one thumbnail.
        reader.skipCurrentElement();
    }
}

// Expects the reader on the footage start tag and leaves it on the matching end tag, whether or
// not there are children.
void readFootageChildren(CVxXmlStreamReader& reader, const QString& publicPath)
{
    while (reader.readNextStartElement()) {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        if (isElement(reader, "thumbnails") && !publicPath.isEmpty()) {
            readThumbnails(reader, publicPath);
            // readThumbnails has already consumed the element up to its end tag; falling through
            // to skipCurrentElement would discard the remaining children of the footage.
            continue;
        }
        if (isElement(reader, "thumbnailInfo")) {
            changeResource(publicPath, [&attributes](SResourceInfo& resource) {
                resource.thumbnailExtension = attributeText(attributes, "extension").toString();
                resource.thumbnailUrlPrefix = attributeText(attributes, "urlPrefix").toString();
                resource.thumbnailInterval = integerAttribute(attributes, "interval");
            });
        } else if (isElement(reader, "waveInfo")) {
            changeResource(publicPath, [&attributes](SResourceInfo& resource) {
                resource.leftChannelUrl = attributeText(attributes, "leftChannelUrl").toString();
                resource.rightChannelUrl = attributeText(attributes, "rightChannelUrl").toString();
            });
        }
        reader.skipCurrentElement();
    }
}

// The footage element's record; a cloud one goes to the resource cache. Its second form names
// the local file "name" and the public path "path".
STNFootageResInfo readFootage(const CVxXmlStreamAttributes& attributes, bool* local)
{
    const auto text = [&attributes](const char* name) { return attributeText(attributes, name).toString(); };
    // The presence of "name" alone selects the second form. For example, name="a.mp4" path="u"
    // gives path "a.mp4" and public path "u"; without "path", the public path is taken from
    // "publicPath" as in the first form.
    const bool secondForm = attributes.hasAttribute(CVxLatin1String("name"));
    STNFootageResInfo footage;
    footage.path = secondForm ? text("name") : text("path");
    footage.publicPath
        = secondForm && attributes.hasAttribute(CVxLatin1String("path")) ? text("path") : text("publicPath");
    footage.displayName = text("displayName");
    const QString resType = text("resType");
    *local = resType.isEmpty() || resType == QLatin1String("local");
    // A local record returns before the cache is touched; the caller collects it in its list
    // instead.
    if (*local)
        return footage;
    changeResource(footage.publicPath, [&](SResourceInfo& resource) {
        resource.id = text("resourceId");
        resource.resType = resType;
        resource.filePath = footage.path;
        resource.url = footage.publicPath;
        resource.title = footage.displayName.size() < kTitleSuffix
            ? footage.displayName
            : footage.displayName.left(footage.displayName.size() - kTitleSuffix);
    });
    return footage;
}

} // namespace

void writeFootageInfo(CVxXmlStreamWriter& writer, const QString& entry, bool mediaList)
{
    if (entry.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(entry.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        CVxMessageLogger().error("writeFootageInfo::fromJson failed!");
        return;
    }
    // A missing key, or a value that isn't an array, becomes an empty array, so nothing is written
    // and no error is logged.
    const QJsonValue footages
        = document.object().value(mediaList ? QLatin1String("footages") : QLatin1String("audioFootages"));
    for (const QJsonValue& footage : footages.toArray())
        writeFootage(writer, footage.toObject(), mediaList);
}

// Splits the footages by type: local ones are gathered for the list, cloud ones only reach the
// resource cache. Elements of other names are skipped whole.
void readFootages(CVxXmlStreamReader& reader, QStringList& list, bool audio)
{
    QList<STNFootageResInfo> locals;
    while (reader.readNextStartElement()) {
        if (!isElement(reader, "footage")) {
            reader.skipCurrentElement();
            continue;
        }
        bool local = false;
        const STNFootageResInfo footage = readFootage(reader.attributes(), &local);
        if (local) {
            locals.append(footage);
            locals.last().resType = QStringLiteral("local");
        }
        // Needed for local footage as well, since it also advances the reader past this element to
        // the next sibling.
        readFootageChildren(reader, footage.publicPath);
    }
    // The list is replaced, not appended to, and only when at least one local footage was found;
    // otherwise the caller's content stays as it was.
    if (!locals.isEmpty())
        list = CTNEngineManager::getJsonStrByFootageInfo(locals, audio);
}
