#include "CVxDeflateFileReader_p.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "VxZlibParameters_p.h"

#include <algorithm>
#include <cstring>

CVxDeflateFileReader::CVxDeflateFileReader(const CVxString& sourcePath, int bufferSize)
    : m_file(new CVxFile)
    , m_bufferSize(std::max(bufferSize, 1))
{
    m_file->setFileName(sourcePath);
    if (!m_file->open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open file " << sourcePath;
        m_failed = true;
        m_state = Z_STREAM_END;
        return;
    }
    m_inputBuffer.reset(new unsigned char[std::size_t(m_bufferSize)]);
    m_state = deflateInit2_(&m_stream, VxZlib::kDeflateLevel, Z_DEFLATED, VxZlib::kRawWindowBits,
        VxZlib::kDeflateMemoryLevel, VxZlib::kDeflateStrategy, ZLIB_VERSION, int(sizeof(z_stream)));
    if (m_state != Z_OK) {
        CVxMessageLogger().warning("deflateInit() failed");
        m_failed = true;
        m_state = Z_STREAM_END;
        return;
    }
    m_streamStarted = true;
}

CVxDeflateFileReader::~CVxDeflateFileReader()
{
    if (m_streamStarted)
        deflateEnd(&m_stream);
    if (m_file->isOpen())
        m_file->close();
}

bool CVxDeflateFileReader::isFinished() const
{
    return m_state == Z_STREAM_END;
}

void CVxDeflateFileReader::refillInput(std::uint32_t& crc)
{
    const std::int64_t n = m_file->read(reinterpret_cast<char*>(m_inputBuffer.get()), m_bufferSize);
    // A read that fails or gives nothing ends the source, also short of its size: the stream is
    // finished with what it has rather than waiting for bytes that will not come.
    if (n <= 0 || m_file->atEnd())
        m_sourceEnded = true;
    if (n < 0)
        m_failed = true;
    if (n <= 0)
        return;
    m_bytesRead += n;
    crc = std::uint32_t(crc32(crc, m_inputBuffer.get(), uInt(n)));
    m_stream.next_in = m_inputBuffer.get();
    m_stream.avail_in = uInt(n);
}

std::int64_t CVxDeflateFileReader::read(char* out, const std::int64_t& capacity, std::uint32_t& crc)
{
    if (capacity <= 0)
        return 0;
    std::int64_t produced = 0;
    while (produced < capacity && VxZlib::canContinue(m_state)) {
        if (m_stream.avail_in == 0 && !m_sourceEnded)
            refillInput(crc);
        const uInt room = uInt(std::min<std::int64_t>(capacity - produced, 0x7FFFFFFF));
        m_stream.next_out = reinterpret_cast<Bytef*>(out + produced);
        m_stream.avail_out = room;
        m_state = deflate(&m_stream, m_sourceEnded ? Z_FINISH : Z_NO_FLUSH);
        if (!VxZlib::canContinue(m_state) && m_state != Z_STREAM_END) {
            CVxMessageLogger().error() << "Failed to deflate. error code:" << m_state;
            // Nothing sound can follow a broken stream: end it so that callers stop asking.
            m_failed = true;
            m_state = Z_STREAM_END;
            break;
        }
        const std::int64_t made = room - m_stream.avail_out;
        produced += made;
        if (made == 0)
            break;
    }
    // Only the room left unfilled needs zeroing: the rest holds data.
    std::memset(out + produced, 0, std::size_t(capacity - produced));
    return produced;
}
