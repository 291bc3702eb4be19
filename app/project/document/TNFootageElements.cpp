// The footage lists of the project document.
#include "TNFootageElements_p.h"

#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CVxMessageLogger.h"
#include "TNElementValues_p.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr int kTitleSuffix = 5;

void writeStringMember(QXmlStreamWriter& writer, const QJsonObject& footage, const QString& name)
{
    if (footage.value(name).isString())
        writer.writeAttribute(name, footage.value(name).toString());
}

void writeCloudDetails(QXmlStreamWriter& writer, const SResourceInfo& resource, bool mediaList)
{
    if (mediaList && !resource.thumbnails.isEmpty()) {
        writer.writeStartElement(QStringLiteral("thumbnails"));
        for (auto thumbnail = resource.thumbnails.cbegin(); thumbnail != resource.thumbnails.cend(); ++thumbnail) {
            writer.writeStartElement(QStringLiteral("thumbnailItem"));
            writer.writeAttribute(QStringLiteral("time"), timeText(thumbnail.key()));
            writer.writeAttribute(QStringLiteral("url"), thumbnail.value());
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    if (mediaList && !resource.thumbnailUrlPrefix.isEmpty() && !resource.thumbnailExtension.isEmpty()) {
        writer.writeStartElement(QStringLiteral("thumbnailInfo"));
        writer.writeAttribute(QStringLiteral("urlPrefix"), resource.thumbnailUrlPrefix);
        writer.writeAttribute(QStringLiteral("extension"), resource.thumbnailExtension);
        writer.writeAttribute(QStringLiteral("interval"), QString::number(resource.thumbnailInterval));
        writer.writeEndElement();
    }
    if (!resource.leftChannelUrl.isEmpty() || !resource.rightChannelUrl.isEmpty()) {
        writer.writeStartElement(QStringLiteral("waveInfo"));
        writer.writeAttribute(QStringLiteral("leftChannelUrl"), resource.leftChannelUrl);
        if (!resource.rightChannelUrl.isEmpty())
            writer.writeAttribute(QStringLiteral("rightChannelUrl"), resource.rightChannelUrl);
        writer.writeEndElement();
    }
}

void writeFootage(QXmlStreamWriter& writer, const QJsonObject& footage, bool mediaList)
{
    writer.writeStartElement(QStringLiteral("footage"));
    if (footage.value(QLatin1String("path")).isString()) {
        const QString path = footage.value(QLatin1String("path")).toString();
        writer.writeAttribute(QStringLiteral("path"), path);
        const QFileInfo file(path);
        writer.writeAttribute(QStringLiteral("sizeInByte"), timeText(file.isFile() ? file.size() : 0));
    }
    writeStringMember(writer, footage, QStringLiteral("publicPath"));
    writeStringMember(writer, footage, QStringLiteral("displayName"));
    const QJsonValue resType = footage.value(QLatin1String("resType"));
    writer.writeAttribute(QStringLiteral("resType"), resType.isString() ? resType.toString() : QStringLiteral("local"));
    const QString publicPath = footage.value(QLatin1String("publicPath")).toString();
    if (!publicPath.isEmpty()) {
        const SResourceInfo resource = CTNHttpGetEffectManager::getInstance()->getResourceInfo(publicPath);
        writer.writeAttribute(QStringLiteral("resourceId"), resource.id);
        writeCloudDetails(writer, resource, mediaList);
    }
    writer.writeEndElement();
}

// Changes the cached resource of the public path, made with defaults when there is none.
template <typename Change> void changeResource(const QString& publicPath, const Change& change)
{
    CTNHttpGetEffectManager& cache = *CTNHttpGetEffectManager::getInstance();
    SResourceInfo resource = cache.getResourceInfo(publicPath);
    change(resource);
    cache.setResourceInfo(publicPath, resource);
}

void readThumbnails(QXmlStreamReader& reader, const QString& publicPath)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("thumbnailItem")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            changeResource(publicPath, [&attributes](SResourceInfo& resource) {
                resource.thumbnails.insert(timeAttribute(attributes, QStringLiteral("time")),
                    attributes.value(QLatin1String("url")).toString());
            });
        }
        reader.skipCurrentElement();
    }
}

void readFootageChildren(QXmlStreamReader& reader, const QString& publicPath)
{
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("thumbnails") && !publicPath.isEmpty()) {
            readThumbnails(reader, publicPath);
            continue;
        }
        if (reader.name() == QLatin1String("thumbnailInfo")) {
            changeResource(publicPath, [&attributes](SResourceInfo& resource) {
                resource.thumbnailExtension = attributes.value(QLatin1String("extension")).toString();
                resource.thumbnailUrlPrefix = attributes.value(QLatin1String("urlPrefix")).toString();
                resource.thumbnailInterval = integerAttribute(attributes, QStringLiteral("interval"));
            });
        } else if (reader.name() == QLatin1String("waveInfo")) {
            changeResource(publicPath, [&attributes](SResourceInfo& resource) {
                resource.leftChannelUrl = attributes.value(QLatin1String("leftChannelUrl")).toString();
                resource.rightChannelUrl = attributes.value(QLatin1String("rightChannelUrl")).toString();
            });
        }
        reader.skipCurrentElement();
    }
}

// The footage element's record; a cloud one goes to the resource cache. Its second form names
// the local file "name" and the public path "path".
SFootageInfo readFootage(const QXmlStreamAttributes& attributes, bool* local)
{
    const auto text = [&attributes](const char* name) { return attributes.value(QLatin1String(name)).toString(); };
    const bool secondForm = attributes.hasAttribute(QLatin1String("name"));
    SFootageInfo footage;
    footage.path = secondForm ? text("name") : text("path");
    footage.publicPath
        = secondForm && attributes.hasAttribute(QLatin1String("path")) ? text("path") : text("publicPath");
    footage.displayName = text("displayName");
    const QString resType = text("resType");
    *local = resType.isEmpty() || resType == QLatin1String("local");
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

void writeFootageInfo(QXmlStreamWriter& writer, const QString& entry, bool mediaList)
{
    if (entry.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(entry.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        CVxMessageLogger().error("writeFootageInfo::fromJson failed!");
        return;
    }
    const QJsonValue footages
        = document.object().value(mediaList ? QLatin1String("footages") : QLatin1String("audioFootages"));
    for (const QJsonValue& footage : footages.toArray())
        writeFootage(writer, footage.toObject(), mediaList);
}

void readFootages(QXmlStreamReader& reader, QStringList& list, bool audio)
{
    QList<SFootageInfo> locals;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("footage")) {
            reader.skipCurrentElement();
            continue;
        }
        bool local = false;
        const SFootageInfo footage = readFootage(reader.attributes(), &local);
        if (local) {
            locals.append(footage);
            locals.last().resType = QStringLiteral("local");
        }
        readFootageChildren(reader, footage.publicPath);
    }
    if (!locals.isEmpty())
        list = CTNEngineManager::getJsonStrByFootageInfo(locals, audio);
}
