#include "TNHttpResponseHead_p.h"

namespace {

constexpr int kMaxHeadBytes = 64 * 1024;

bool readStatusLine(const QByteArray& line, STNHttpResponseHead& head)
{
    // "HTTP/1.1 200 OK"; the reason may be empty.
    if (!line.startsWith("HTTP/1.") || line.size() < 12 || line.at(8) != ' ')
        return false;
    const QByteArray code = line.mid(9, 3);
    for (const char digit : code) {
        if (digit < '0' || digit > '9')
            return false;
    }
    if (line.size() > 12 && line.at(12) != ' ')
        return false;
    head.status = code.toInt();
    head.reason = line.mid(13).trimmed();
    return head.status >= 100;
}

} // namespace

QByteArray STNHttpResponseHead::header(const QByteArray& name) const
{
    for (const auto& field : headers) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0)
            return field.second;
    }
    return QByteArray();
}

bool STNHttpResponseHead::hasHeader(const QByteArray& name) const
{
    for (const auto& field : headers) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ETNHeadRead takeHttpResponseHead(QByteArray& buffer, STNHttpResponseHead& head)
{
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return buffer.size() > kMaxHeadBytes ? ETNHeadRead::Malformed : ETNHeadRead::Incomplete;
    if (end > kMaxHeadBytes)
        return ETNHeadRead::Malformed;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    STNHttpResponseHead read;
    if (!readStatusLine(lines.first().trimmed(), read))
        return ETNHeadRead::Malformed;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            return ETNHeadRead::Malformed;
        read.headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
    }
    buffer.remove(0, end + 4);
    head = read;
    return ETNHeadRead::Complete;
}
