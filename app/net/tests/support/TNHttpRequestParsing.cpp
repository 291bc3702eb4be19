#include "TNHttpRequestParsing.h"

#include <QUrl>

namespace {

// Limits of what the server reads before it calls the request malformed.
constexpr int kMaxHeadBytes = 64 * 1024;

QByteArray headerOf(const TNHeaderList& headers, const QByteArray& name)
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

bool hasHeaderIn(const TNHeaderList& headers, const QByteArray& name)
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TNHeaderList parseHeaderLines(const QList<QByteArray>& lines, bool* ok)
{
    TNHeaderList headers;
    *ok = true;
    for (const QByteArray& line : lines) {
        const int colon = line.indexOf(':');
        if (colon <= 0) {
            *ok = false;
            return headers;
        }
        headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
    }
    return headers;
}

// A chunked body from `from`; -1 while incomplete, -2 when malformed, else the end of the body.
qint64 readChunkedBody(const QByteArray& buffer, int from, QByteArray& body)
{
    int at = from;
    for (;;) {
        const int lineEnd = buffer.indexOf("\r\n", at);
        if (lineEnd < 0)
            return -1;
        bool ok = false;
        const qint64 size = buffer.mid(at, lineEnd - at).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return -2;
        at = lineEnd + 2;
        if (size == 0) {
            const int trailerEnd = buffer.indexOf("\r\n", at);
            return trailerEnd < 0 ? -1 : trailerEnd + 2;
        }
        if (buffer.size() < at + size + 2)
            return -1;
        body += buffer.mid(at, int(size));
        at += int(size) + 2;
    }
}

QByteArray dispositionParameter(const QByteArray& disposition, const QByteArray& name)
{
    for (const QByteArray& parameter : disposition.split(';')) {
        const QByteArray text = parameter.trimmed();
        if (!text.startsWith(name + "=\""))
            continue;
        QByteArray value = text.mid(name.size() + 2);
        value.chop(1);
        return value;
    }
    return QByteArray();
}

} // namespace

QByteArray STNRecordedPart::header(const QByteArray& name) const
{
    return headerOf(headers, name);
}

bool STNRecordedPart::hasHeader(const QByteArray& name) const
{
    return hasHeaderIn(headers, name);
}

QByteArray STNRecordedRequest::header(const QByteArray& name) const
{
    return headerOf(headers, name);
}

bool STNRecordedRequest::hasHeader(const QByteArray& name) const
{
    return hasHeaderIn(headers, name);
}

ETNRequestRead takeHttpRequest(QByteArray& buffer, STNRecordedRequest& request)
{
    const int headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return buffer.size() > kMaxHeadBytes ? ETNRequestRead::Malformed : ETNRequestRead::Incomplete;
    QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    bool ok = false;
    const TNHeaderList headers = parseHeaderLines(lines, &ok);
    if (requestLine.size() != 3 || !ok)
        return ETNRequestRead::Malformed;

    const int bodyStart = headEnd + 4;
    QByteArray body;
    qint64 end = bodyStart;
    if (headerOf(headers, "Transfer-Encoding").compare("chunked", Qt::CaseInsensitive) == 0) {
        end = readChunkedBody(buffer, bodyStart, body);
        if (end == -2)
            return ETNRequestRead::Malformed;
        if (end == -1)
            return ETNRequestRead::Incomplete;
    } else {
        const QByteArray length = headerOf(headers, "Content-Length");
        const qint64 size = length.isEmpty() ? 0 : length.toLongLong(&ok);
        if (!length.isEmpty() && (!ok || size < 0))
            return ETNRequestRead::Malformed;
        if (buffer.size() < bodyStart + size)
            return ETNRequestRead::Incomplete;
        body = buffer.mid(bodyStart, int(size));
        end = bodyStart + size;
    }

    const QUrl target(QString::fromUtf8(requestLine.at(1)));
    request.method = requestLine.at(0);
    request.path = target.path();
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    request.headers = headers;
    request.body = body;
    request.parts = parseMultipartBody(headerOf(headers, "Content-Type"), body);
    buffer.remove(0, int(end));
    return ETNRequestRead::Complete;
}

QList<STNRecordedPart> parseMultipartBody(const QByteArray& contentType, const QByteArray& body)
{
    QList<STNRecordedPart> parts;
    if (!contentType.trimmed().toLower().startsWith("multipart/"))
        return parts;
    const int boundaryAt = contentType.indexOf("boundary=");
    if (boundaryAt < 0)
        return parts;
    QByteArray boundary = contentType.mid(boundaryAt + 9).split(';').first().trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;

    int at = body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--")
            break;
        at += 2; // the line break after the delimiter
        const int next = body.indexOf("\r\n" + delimiter, at);
        if (next < 0)
            break;
        const QByteArray part = body.mid(at, next - at);
        const int headEnd = part.indexOf("\r\n\r\n");
        STNRecordedPart recorded;
        if (part.startsWith("\r\n")) {
            recorded.body = part.mid(2);
        } else if (headEnd >= 0) {
            bool ok = false;
            recorded.headers = parseHeaderLines(part.left(headEnd).split('\n'), &ok);
            recorded.body = part.mid(headEnd + 4);
        } else {
            recorded.body = part;
        }
        const QByteArray disposition = recorded.header("Content-Disposition");
        recorded.name = QString::fromUtf8(dispositionParameter(disposition, "name"));
        recorded.fileName = QString::fromUtf8(dispositionParameter(disposition, "filename"));
        parts.append(recorded);
        at = next + 2;
    }
    return parts;
}
