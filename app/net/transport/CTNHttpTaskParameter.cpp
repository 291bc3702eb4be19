#include "CTNHttpTaskParameter.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonParseError>

namespace {

bool isHeaderText(const QString& text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QChar(0));
}

// A name in a quoted disposition parameter: quotes and line breaks escaped as form submissions
// escape them, so that a file's name cannot end the header.
QByteArray quotedParameter(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

QByteArray formDataDisposition(const QString& name)
{
    return "form-data; name=" + quotedParameter(name);
}

} // namespace

CTNHttpTaskParameter::CTNHttpTaskParameter()
    : m_response(std::make_unique<CTNHttpTaskResponse>())
{
}

CTNHttpTaskParameter::~CTNHttpTaskParameter() = default;

void CTNHttpTaskParameter::addHeader(const QString& name, const QString& value)
{
    if (!isHeaderText(name) || !isHeaderText(value))
        return;
    m_headers.append(qMakePair(name, value));
}

void CTNHttpTaskParameter::setJsonBody(const QString& text)
{
    if (text.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // The text itself may carry what the request must not leak: only the reason is shown.
    if (error.error != QJsonParseError::NoError || document.isNull()) {
        qDebug() << "setJsonBody:" << error.errorString();
        return;
    }
    m_jsonBody = document;
}

QString CTNHttpTaskParameter::getJsonBodyText() const
{
    return QString::fromUtf8(m_jsonBody.toJson(QJsonDocument::Indented));
}

void CTNHttpTaskParameter::newMultiPart()
{
    delete m_multiPart;
    m_multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType, this);
}

bool CTNHttpTaskParameter::addFormField(const QString& name, const QString& text)
{
    if (name.isEmpty() || !m_multiPart)
        return false;
    QHttpPart part;
    part.setRawHeader("Content-Disposition", formDataDisposition(name));
    part.setBody(text.toUtf8());
    m_multiPart->append(part);
    return true;
}

bool CTNHttpTaskParameter::addFormField(const QString& name, bool flag)
{
    return addFormField(name, flag ? QStringLiteral("true") : QStringLiteral("false"));
}

bool CTNHttpTaskParameter::addFilePart(const QString& name, const QString& path, int contentKind)
{
    if (name.isEmpty() || path.isEmpty() || !m_multiPart)
        return false;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    QHttpPart part;
    if (contentKind == BinaryContent || contentKind == VideoContent)
        part.setRawHeader("Content-Type", "application/octet-stream");
    else if (contentKind == PngContent)
        part.setRawHeader("Content-Type", "image/png");
    part.setRawHeader(
        "Content-Disposition", formDataDisposition(name) + "; filename=" + quotedParameter(QFileInfo(path).fileName()));
    part.setBodyDevice(file.get());
    file.release()->setParent(m_multiPart);
    m_multiPart->append(part);
    return true;
}
