#include "CTNHttpBodyReader_p.h"

#include "TNHttpResponseHead_p.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace {

// A chunk-size line or trailer longer than this is not a reply this program reads.
constexpr int kMaxLineBytes = 4096;
constexpr int kMaxTrailerBytes = 64 * 1024;

bool readLength(const QByteArray& text, qint64& length)
{
    if (text.isEmpty())
        return false;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return false;
    }
    bool ok = false;
    length = text.toLongLong(&ok);
    return ok;
}

bool readChunkSize(const QByteArray& line, qint64& size)
{
    // Chunk extensions after ';' carry nothing this reader uses.
    const int extensions = line.indexOf(';');
    const QByteArray digits = (extensions < 0 ? line : line.left(extensions)).trimmed();
    if (digits.isEmpty() || digits.size() > 15)
        return false;
    for (const char digit : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(digit)))
            return false;
    }
    size = digits.toLongLong(nullptr, 16);
    return true;
}

} // namespace

bool CTNHttpBodyReader::frame(const STNHttpResponseHead& head)
{
    m_total = -1;
    m_line.clear();
    m_trailerBytes = 0;
    if ((head.status >= 100 && head.status < 200) || head.status == 204 || head.status == 304) {
        m_total = 0;
        m_state = EState::Done;
        return true;
    }
    if (head.hasHeader("Transfer-Encoding")) {
        if (head.header("Transfer-Encoding").trimmed().compare("chunked", Qt::CaseInsensitive) != 0)
            return false;
        m_state = EState::ChunkSize;
        return true;
    }
    qint64 length = -1;
    for (const auto& field : head.headers) {
        if (field.first.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        qint64 value = 0;
        if (!readLength(field.second.trimmed(), value) || (length >= 0 && value != length))
            return false;
        length = value;
    }
    if (length < 0) {
        m_state = EState::UntilClose;
        return true;
    }
    m_total = length;
    m_remaining = length;
    m_state = length == 0 ? EState::Done : EState::Length;
    return true;
}

CTNHttpBodyReader::EFeed CTNHttpBodyReader::feed(const char* data, qint64 size, const Sink& sink)
{
    while (size > 0 && m_state != EState::Done) {
        switch (m_state) {
        case EState::UntilClose:
            return sink(data, size) ? EFeed::Taken : EFeed::Refused;
        case EState::Length:
        case EState::ChunkData: {
            const qint64 part = qMin(size, m_remaining);
            if (!sink(data, part))
                return EFeed::Refused;
            data += part;
            size -= part;
            m_remaining -= part;
            if (m_remaining == 0)
                m_state = m_state == EState::Length ? EState::Done : EState::ChunkEnd;
            break;
        }
        case EState::ChunkSize:
        case EState::ChunkEnd:
        case EState::Trailer: {
            bool tooLong = false;
            if (takeLine(data, size, tooLong)) {
                const EFeed read = endLine();
                if (read != EFeed::Taken)
                    return read;
            } else if (tooLong) {
                return EFeed::Malformed;
            }
            break;
        }
        case EState::Done:
            break;
        }
    }
    return EFeed::Taken;
}

bool CTNHttpBodyReader::takeLine(const char*& data, qint64& size, bool& tooLong)
{
    const char* end = static_cast<const char*>(memchr(data, '\n', size_t(size)));
    const qint64 length = end ? end - data : size;
    if (m_line.size() + length > kMaxLineBytes) {
        tooLong = true;
        return false;
    }
    m_line.append(data, int(length));
    data += end ? length + 1 : length;
    size -= end ? length + 1 : length;
    if (!end)
        return false;
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    return true;
}

CTNHttpBodyReader::EFeed CTNHttpBodyReader::endLine()
{
    const QByteArray line = std::exchange(m_line, QByteArray());
    switch (m_state) {
    case EState::ChunkSize: {
        qint64 chunk = 0;
        if (!readChunkSize(line, chunk))
            return EFeed::Malformed;
        m_remaining = chunk;
        m_state = chunk == 0 ? EState::Trailer : EState::ChunkData;
        return EFeed::Taken;
    }
    case EState::ChunkEnd:
        if (!line.isEmpty())
            return EFeed::Malformed;
        m_state = EState::ChunkSize;
        return EFeed::Taken;
    case EState::Trailer:
        m_trailerBytes += line.size() + 2;
        if (m_trailerBytes > kMaxTrailerBytes)
            return EFeed::Malformed;
        if (line.isEmpty())
            m_state = EState::Done;
        return EFeed::Taken;
    default:
        return EFeed::Malformed;
    }
}
