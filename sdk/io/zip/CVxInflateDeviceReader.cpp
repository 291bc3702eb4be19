#include "CVxInflateDeviceReader_p.h"

#include "CVxIODevice.h"
#include "CVxMessageLogger.h"
#include "VxZlibParameters_p.h"

#include <algorithm>
#include <cstring>

CVxInflateDeviceReader::CVxInflateDeviceReader(CVxIODevice* device, int bufferSize, std::int64_t inputBudget)
    : m_device(device)
    , m_bufferSize(std::max(bufferSize, 1))
    , m_remaining(std::max<std::int64_t>(inputBudget, 0))
    , m_inputBuffer(new unsigned char[std::size_t(m_bufferSize)])
{
    m_state = inflateInit2_(&m_stream, VxZlib::kRawWindowBits, ZLIB_VERSION, int(sizeof(z_stream)));
    if (m_state != Z_OK) {
        CVxMessageLogger().warning("inflateInit() failed");
        m_state = Z_STREAM_END;
    }
}

CVxInflateDeviceReader::~CVxInflateDeviceReader()
{
    inflateEnd(&m_stream);
}

bool CVxInflateDeviceReader::isFinished() const
{
    return m_state == Z_STREAM_END || !m_device;
}

void CVxInflateDeviceReader::refillInput()
{
    if (!m_device || m_remaining == 0)
        return;
    const std::int64_t wanted = std::min<std::int64_t>(m_remaining, m_bufferSize);
    const std::int64_t n = m_device->read(reinterpret_cast<char*>(m_inputBuffer.get()), wanted);
    if (n <= 0)
        return;
    m_remaining -= n;
    m_stream.next_in = m_inputBuffer.get();
    m_stream.avail_in = uInt(n);
}

int CVxInflateDeviceReader::read(char* out, int len)
{
    if (len <= 0)
        return 0;
    int produced = 0;
    while (produced < len && VxZlib::canContinue(m_state) && m_device) {
        if (m_stream.avail_in == 0)
            refillInput();
        const uInt inputBefore = m_stream.avail_in;
        m_stream.next_out = reinterpret_cast<Bytef*>(out + produced);
        m_stream.avail_out = uInt(len - produced);
        // Finishing spares zlib its window when the whole output fits; short of that it goes on as
        // without a flush.
        m_state = inflate(&m_stream, Z_FINISH);
        if (!VxZlib::canContinue(m_state) && m_state != Z_STREAM_END) {
            CVxMessageLogger().error() << "Failed to inflate. error code:" << m_state;
            break;
        }
        const int made = len - produced - int(m_stream.avail_out);
        produced += made;
        // A call may take a block header without giving output yet: only a call that moved neither
        // input nor output means the input has run out.
        if (made == 0 && m_stream.avail_in == inputBefore)
            break;
    }
    // Only the room left unfilled needs zeroing: the rest holds data.
    std::memset(out + produced, 0, std::size_t(len - produced));
    return produced;
}
