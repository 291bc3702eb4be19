#include "CVxDebug.h"

#include "CVxByteArray.h"
#include "CVxMessageLogger.h"
#include "CVxStringRef.h"

#include <memory>
#include <utility>

namespace {

void emitRecord(const CVxDebug::Stream& record)
{
    // The level may have been lowered since the record was made; it decides now.
    if (!VxLogLevelPasses(record.severity))
        return;
    const CVxByteArray text = record.text.toLocal8Bit();
    if (record.file) {
        VxLogWithLocation(text.constData(), record.severity, record.file, record.line, record.function, record.toFile);
        return;
    }
    VxLogOutput(text.constData(), record.severity, record.toFile);
}

} // namespace

CVxDebug CVxDebug::record(int severity, int line, const char* file, const char* function, bool toFile)
{
    if (!VxLogLevelPasses(severity))
        return CVxDebug();
    return CVxDebug(new Stream(severity, line, file, function, toFile));
}

CVxDebug::CVxDebug(const CVxDebug& other) noexcept
    : m_stream(other.m_stream)
{
    if (m_stream)
        ++m_stream->ref;
}

CVxDebug::CVxDebug(CVxDebug&& other) noexcept
    : m_stream(std::exchange(other.m_stream, nullptr))
{
}

CVxDebug& CVxDebug::operator=(CVxDebug other) noexcept
{
    std::swap(m_stream, other.m_stream);
    return *this;
}

CVxDebug::~CVxDebug()
{
    if (!m_stream || --m_stream->ref > 0)
        return;
    const std::unique_ptr<Stream> last(m_stream);
    if (last->messageOutput)
        emitRecord(*last);
}

template <typename Text> CVxDebug& CVxDebug::append(const Text& text)
{
    if (m_stream)
        m_stream->text.append(text);
    return *this;
}

template <typename Format> CVxDebug& CVxDebug::appendFormatted(Format format)
{
    if (m_stream)
        m_stream->text.append(format());
    return *this;
}

CVxDebug& CVxDebug::operator<<(const char* text)
{
    return append(text);
}

CVxDebug& CVxDebug::operator<<(const CVxString& text)
{
    return append(text);
}

CVxDebug& CVxDebug::operator<<(const CVxStringRef& text)
{
    return append(text);
}

CVxDebug& CVxDebug::operator<<(const CVxByteArray& text)
{
    return append(text);
}

CVxDebug& CVxDebug::operator<<(char ch)
{
    return append(CVxChar(ch));
}

CVxDebug& CVxDebug::operator<<(int n)
{
    return appendFormatted([n] { return CVxString::number(n); });
}

CVxDebug& CVxDebug::operator<<(unsigned int n)
{
    return appendFormatted([n] { return CVxString::number(n); });
}

CVxDebug& CVxDebug::operator<<(long n)
{
    return appendFormatted([n] { return CVxString::number(static_cast<long long>(n)); });
}

CVxDebug& CVxDebug::operator<<(long long n)
{
    return appendFormatted([n] { return CVxString::number(n); });
}

CVxDebug& CVxDebug::operator<<(unsigned long long n)
{
    return appendFormatted([n] { return CVxString::number(n); });
}

CVxDebug& CVxDebug::operator<<(float x)
{
    return appendFormatted([x] { return CVxString::number(static_cast<double>(x), 'g', 6); });
}

CVxDebug& CVxDebug::operator<<(double x)
{
    return appendFormatted([x] { return CVxString::number(x, 'g', 6); });
}
