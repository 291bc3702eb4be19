/*
 * Builds one log record from streamed pieces and writes it out when the last handle to it goes
 * away. record() makes the shared stream, the << operators append to its text as UTF-16, and the
 * destructor passes the finished text to emitRecord(). Copies of a handle write to the same
 * record.
 */
#include "CVxDebug.h"

#include "CVxByteArray.h"
#include "CVxMessageLogger.h"
#include "CVxStringRef.h"

#include <cstring>
#include <memory>
#include <utility>

namespace {

// Appends a piece to the record's text. A record that holds nothing yet shares the piece's block;
// growth is rounded up by resize, so a long record is built in amortised linear time.
void appendText(CVxString& text, const CVxString& piece)
{
    if (piece.isEmpty())
        return;
    if (text.isNull()) {
        text = piece;
        return;
    }
    const int oldSize = text.size();
    // Resizing comes before the copy: it gives the record a block of its own when it still shares
    // the first piece's, so the caller's string is not written to.
    text.resize(oldSize + piece.size());
    std::memcpy(text.data() + oldSize, piece.unicode(), std::size_t(piece.size()) * sizeof(CVxChar));
}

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
    // A handle without a stream makes each later << a mere null test.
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

// Taking the argument by value serves copy and move alike and makes self-assignment harmless. The
// old stream leaves with the parameter, which may emit its record.
CVxDebug& CVxDebug::operator=(CVxDebug other) noexcept
{
    std::swap(m_stream, other.m_stream);
    return *this;
}

CVxDebug::~CVxDebug()
{
    if (!m_stream || --m_stream->ref > 0)
        return;
    // Frees the stream on both paths; with messageOutput off the text is dropped unwritten.
    const std::unique_ptr<Stream> last(m_stream);
    if (last->messageOutput)
        emitRecord(*last);
}

// The text is made by a callback so that a filtered record costs no conversion.
template <typename MakeText> CVxDebug& CVxDebug::append(MakeText makeText)
{
    if (m_stream)
        appendText(m_stream->text, makeText());
    return *this;
}

CVxDebug& CVxDebug::operator<<(const char* text)
{
    return append([text] { return CVxString::fromUtf8(text); });
}

CVxDebug& CVxDebug::operator<<(const CVxString& text)
{
    // Returning a reference avoids a copy of the string object.
    return append([&text]() -> const CVxString& { return text; });
}

CVxDebug& CVxDebug::operator<<(const CVxStringRef& text)
{
    return append([&text] { return text.toString(); });
}

CVxDebug& CVxDebug::operator<<(const CVxByteArray& text)
{
    return append([&text] { return CVxString::fromUtf8(text); });
}

CVxDebug& CVxDebug::operator<<(char ch)
{
    return append([ch] { return CVxString(CVxChar(ch)); });
}

CVxDebug& CVxDebug::operator<<(int n)
{
    return append([n] { return CVxString::number(n); });
}

CVxDebug& CVxDebug::operator<<(unsigned int n)
{
    return append([n] { return CVxString::number(n); });
}

CVxDebug& CVxDebug::operator<<(long n)
{
    // CVxString::number has no overload for long, and a plain call would be ambiguous.
    return append([n] { return CVxString::number(static_cast<long long>(n)); });
}

CVxDebug& CVxDebug::operator<<(long long n)
{
    return append([n] { return CVxString::number(n); });
}

CVxDebug& CVxDebug::operator<<(unsigned long long n)
{
    return append([n] { return CVxString::number(n); });
}

CVxDebug& CVxDebug::operator<<(float x)
{
    // Six significant digits hide the widening error: 0.1f prints as 0.1.
    return append([x] { return CVxString::number(static_cast<double>(x), 'g', 6); });
}

CVxDebug& CVxDebug::operator<<(double x)
{
    return append([x] { return CVxString::number(x, 'g', 6); });
}
