#include "VxCodePage.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

// UTF-16 in machine order (x86-64 is little-endian); plain "UTF-16" would add a byte-order mark.
constexpr char kUtf16[] = "UTF-16LE";
constexpr std::size_t kUnitBytes = 2;
constexpr char kDefaultCharacter = '?';
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The converters of one thread for the codeset it used last. Opening one is far dearer than a
// conversion of everyday text, so they are kept until the thread's codeset changes.
class ThreadConverters {
public:
    ThreadConverters() = default;
    ThreadConverters(const ThreadConverters&) = delete;
    ThreadConverters& operator=(const ThreadConverters&) = delete;
    ~ThreadConverters() { closeAll(); }

    iconv_t decoder()
    {
        const char* codeset = followCodeset();
        return open(m_decoder, kUtf16, codeset);
    }
    iconv_t encoder()
    {
        const char* codeset = followCodeset();
        return open(m_encoder, codeset, kUtf16);
    }

private:
    // nl_langinfo answers for the thread's locale, so a uselocale in between is seen here.
    const char* followCodeset()
    {
        const char* codeset = nl_langinfo(CODESET);
        if (m_codeset != codeset) {
            closeAll();
            m_codeset = codeset;
        }
        return codeset;
    }
    static iconv_t open(iconv_t& slot, const char* to, const char* from)
    {
        if (slot == kNoConverter)
            slot = iconv_open(to, from);
        return slot;
    }
    static void close(iconv_t& slot)
    {
        if (slot != kNoConverter)
            iconv_close(slot);
        slot = kNoConverter;
    }
    void closeAll()
    {
        close(m_decoder);
        close(m_encoder);
    }

    std::string m_codeset;
    iconv_t m_decoder = kNoConverter;
    iconv_t m_encoder = kNoConverter;
};

thread_local ThreadConverters t_converters;

// Where iconv writes: the caller's buffer while it has room, then a scratch area that is reused and
// only counted, so that a buffer that is too small still learns the length of the whole text.
class Output {
public:
    Output(char* buffer, std::size_t room)
        : m_start(buffer ? buffer : m_scratch)
        , m_next(m_start)
        , m_left(buffer ? room : sizeof m_scratch)
        , m_spilled(!buffer)
    {
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    char** next() { return &m_next; }
    std::size_t* left() { return &m_left; }
    void spill()
    {
        m_counted += std::size_t(m_next - m_start);
        m_start = m_next = m_scratch;
        m_left = sizeof m_scratch;
        m_spilled = true;
    }
    void put(char byte)
    {
        if (m_left == 0)
            spill();
        *m_next++ = byte;
        --m_left;
    }
    bool spilled() const { return m_spilled; }
    std::size_t total() const { return m_counted + std::size_t(m_next - m_start); }

private:
    char m_scratch[256];
    char* m_start;
    char* m_next;
    std::size_t m_left;
    std::size_t m_counted = 0;
    bool m_spilled;
};

// Decides what input that iconv cannot convert does: false fails the conversion; true means the
// input was skipped (at least one byte) and a substitute written.
using RejectedInput = bool (*)(char*& in, std::size_t& inLeft, Output& out);

bool failOnRejected(char*&, std::size_t&, Output&)
{
    return false;
}

unsigned short unitAt(const char* bytes)
{
    unsigned short unit;
    std::memcpy(&unit, bytes, sizeof unit);
    return unit;
}

// One default character for the rejected character: a surrogate pair, or else a single unit.
bool substituteDefault(char*& in, std::size_t& inLeft, Output& out)
{
    const bool highSurrogate = (unitAt(in) & 0xfc00) == 0xd800;
    const bool pair = highSurrogate && inLeft >= 2 * kUnitBytes && (unitAt(in + kUnitBytes) & 0xfc00) == 0xdc00;
    const std::size_t skipped = pair ? 2 * kUnitBytes : kUnitBytes;
    in += skipped;
    inLeft -= skipped;
    out.put(kDefaultCharacter);
    return true;
}

// Runs `converter` over the whole input and then writes the reset sequence of a stateful encoding.
bool convert(iconv_t converter, const char* input, std::size_t size, Output& out, RejectedInput onRejected)
{
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input); // iconv's signature; the input is only read
    std::size_t inLeft = size;
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, out.next(), out.left()) != std::size_t(-1))
            continue;
        if (errno == E2BIG)
            out.spill();
        else if (!onRejected(in, inLeft, out))
            return false; // EILSEQ, or EINVAL for a sequence cut off by the end
    }
    while (iconv(converter, nullptr, nullptr, out.next(), out.left()) == std::size_t(-1)) {
        if (errno != E2BIG)
            return false;
        out.spill();
    }
    return true;
}

constexpr SVxCodePageResult kFailed { EVxCodePageStatus::Failed, 0 };

SVxCodePageResult resultOf(const Output& out, std::size_t elementSize)
{
    const std::size_t length = out.total() / elementSize;
    if (length > std::size_t(INT_MAX))
        return kFailed;
    return { out.spilled() ? EVxCodePageStatus::BufferTooSmall : EVxCodePageStatus::Ok, int(length) };
}

std::size_t roomOf(int capacity, std::size_t elementSize)
{
    return capacity > 0 ? std::size_t(capacity) * elementSize : 0;
}

} // namespace

SVxCodePageResult VxLocal8BitToUtf16(const char* bytes, int size, unsigned short* out, int capacity)
{
    if (!bytes || size < -1)
        return kFailed;
    const std::size_t byteCount = size == -1 ? std::strlen(bytes) + 1 : std::size_t(size);
    const iconv_t decoder = t_converters.decoder();
    if (decoder == kNoConverter)
        return kFailed;
    Output output(capacity > 0 ? reinterpret_cast<char*>(out) : nullptr, roomOf(capacity, kUnitBytes));
    if (!convert(decoder, bytes, byteCount, output, failOnRejected))
        return kFailed;
    return resultOf(output, kUnitBytes);
}

SVxCodePageResult VxUtf16ToLocal8Bit(const unsigned short* units, int size, char* out, int capacity)
{
    if (!units || size < 0)
        return kFailed;
    const iconv_t encoder = t_converters.encoder();
    if (encoder == kNoConverter)
        return kFailed;
    Output output(capacity > 0 ? out : nullptr, roomOf(capacity, 1));
    if (!convert(
            encoder, reinterpret_cast<const char*>(units), std::size_t(size) * kUnitBytes, output, substituteDefault))
        return kFailed;
    return resultOf(output, 1);
}
