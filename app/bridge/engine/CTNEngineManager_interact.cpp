// The description of an uploaded project that the cloud server reads ("interactpro").
#include "CTNEngineManager.h"

#include "CVxMessageLogger.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// XML 1.0 holds no other control characters and no unpaired surrogates; the writer would put
// them out as they are and the file could not be read back.
bool isXmlText(const QString& text)
{
    for (int index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
            ++index;
            continue;
        }
        const ushort code = c.unicode();
        if (c.isSurrogate() || code == 0xFFFE || code == 0xFFFF
            || (code < 0x20 && code != 0x9 && code != 0xA && code != 0xD))
            return false;
    }
    return true;
}

bool isXmlRecord(const CTNEngineManager::InteractProjectInfo& info)
{
    QStringList texts { info.projectUrl, info.projectUuid, info.aspectRatio };
    texts += info.assetIds;
    for (const CTNEngineManager::InteractFootage& footage : info.footages)
        texts << footage.footageId << footage.path << footage.type << footage.extraData;
    return std::all_of(texts.cbegin(), texts.cend(), isXmlText);
}

} // namespace

bool CTNEngineManager::writeInteractProjectXml(const QString& filePath, const InteractProjectInfo& info)
{
    const CVxMessageLogger log;
    if (info.projectUrl.isEmpty() || filePath.isEmpty())
        return false;
    if (!isXmlRecord(info)) {
        log.error("writeInteractProjectXml::the record holds text XML cannot hold");
        return false;
    }
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) {
        log.error("writeInteractProjectXml::mkpath failed!");
        return false;
    }
    // Written whole or not at all: the upload must never send half a file.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        log.error("writeInteractProjectXml::open file failed!");
        return false;
    }
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("interactpro"));
    writer.writeAttribute(QStringLiteral("projectUrl"), info.projectUrl);
    writer.writeAttribute(QStringLiteral("aspectRatio"), info.aspectRatio);
    writer.writeAttribute(QStringLiteral("sizeLevel"), QString::number(info.sizeLevel));
    writer.writeAttribute(QStringLiteral("projectUuid"), info.projectUuid);
    if (!info.assetIds.isEmpty()) {
        writer.writeStartElement(QStringLiteral("assets"));
        for (const QString& id : info.assetIds) {
            if (id.isEmpty())
                continue;
            writer.writeStartElement(QStringLiteral("asset"));
            writer.writeAttribute(QStringLiteral("id"), id);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    if (!info.footages.isEmpty()) {
        writer.writeStartElement(QStringLiteral("footages"));
        for (const InteractFootage& footage : info.footages) {
            if (footage.footageId.isEmpty())
                continue;
            writer.writeStartElement(QStringLiteral("footage"));
            writer.writeAttribute(QStringLiteral("footageId"), footage.footageId);
            if (footage.type == QLatin1String("internal")) {
                writer.writeAttribute(QStringLiteral("type"), footage.type);
                writer.writeAttribute(QStringLiteral("extraData"), footage.extraData);
            }
            writer.writeAttribute(QStringLiteral("path"), footage.path);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError() || !file.commit()) {
        log.error("writeInteractProjectXml::write file failed!");
        return false;
    }
    return true;
}
