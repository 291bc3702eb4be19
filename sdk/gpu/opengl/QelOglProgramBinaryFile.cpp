#include "QelOglProgramBinaryFile_p.h"

#include "QelSoftwareRenderer.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kMagic = 20999;
constexpr std::uint32_t kFormatVersion = 2;
constexpr std::uint32_t kFormatIdentity = 0x03000600;
constexpr std::uint32_t kConstant = 8;
// Magic, version, identity, the constant, the context kind and the three string lengths.
constexpr std::size_t kFixedFields = 32;

std::uint32_t readWord(const char* at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(at);
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

void writeWord(char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

// Reads the file front to back; every read fails once the bytes run out.
class CFileCursor {
public:
    explicit CFileCursor(const CVxByteArray& file)
        : m_data(file.constData())
        , m_size(std::size_t(file.size()))
    {
    }

    bool word(std::uint32_t& value)
    {
        if (m_size - m_offset < 4)
            return false;
        value = readWord(m_data + m_offset);
        m_offset += 4;
        return true;
    }
    // A length-prefixed string equal to expected.
    bool matches(const CVxByteArray& expected)
    {
        std::uint32_t length = 0;
        if (!word(length) || length != std::uint32_t(expected.size()) || m_size - m_offset < length)
            return false;
        const bool equal = CVxByteArray::fromRawData(m_data + m_offset, int(length)) == expected;
        m_offset += length;
        return equal;
    }
    bool skipTo(std::size_t offset)
    {
        if (offset > m_size)
            return false;
        m_offset = offset;
        return true;
    }
    std::size_t offset() const { return m_offset; }
    std::size_t remaining() const { return m_size - m_offset; }
    const char* here() const { return m_data + m_offset; }

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

std::size_t roundUpTo4(std::size_t value)
{
    return (value + 3) & ~std::size_t(3);
}

std::size_t formatOffsetOf(const SQelOglProgramBinaryOrigin& origin)
{
    return kFixedFields + std::size_t(origin.vendor.size()) + std::size_t(origin.renderer.size())
        + std::size_t(origin.version.size());
}

} // namespace

CVxByteArray QelOglProgramBinaryFileName(const CVxByteArray& key, const CVxByteArray& renderer, int processors)
{
    if (!QelRendererNameIsSoftware(renderer.constData()))
        return key;
    CVxByteArray name = key;
    name.append('.');
    name.append(CVxByteArray::number(processors));
    return name;
}

std::uint32_t QelOglProgramBinaryContextKind(bool openGLES, bool coreProfile)
{
    return (openGLES ? 2u : 0u) | (coreProfile ? 1u : 0u);
}

EQelOglProgramBinaryCheck QelCheckOglProgramBinaryFile(
    const CVxByteArray& file, const SQelOglProgramBinaryOrigin& current, SQelOglProgramBinaryPayload& payload)
{
    if (std::size_t(file.size()) < kQelOglProgramBinaryFirstFields)
        return EQelOglProgramBinaryCheck::TooSmall;
    CFileCursor cursor(file);
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint32_t identity = 0;
    cursor.word(magic);
    cursor.word(version);
    cursor.word(identity);
    if (magic != kMagic)
        return EQelOglProgramBinaryCheck::WrongMagic;
    if (version != kFormatVersion || identity != kFormatIdentity)
        return EQelOglProgramBinaryCheck::Mismatch;

    std::uint32_t constant = 0;
    std::uint32_t kind = 0;
    if (!cursor.word(constant) || constant != kConstant || !cursor.word(kind) || kind != current.contextKind)
        return EQelOglProgramBinaryCheck::Mismatch;
    if (!cursor.matches(current.vendor) || !cursor.matches(current.renderer) || !cursor.matches(current.version))
        return EQelOglProgramBinaryCheck::Mismatch;
    std::uint32_t format = 0;
    std::uint32_t size = 0;
    if (!cursor.word(format) || !cursor.word(size) || !cursor.skipTo(roundUpTo4(cursor.offset()))
        || cursor.remaining() < size)
        return EQelOglProgramBinaryCheck::Mismatch;
    payload.format = format;
    payload.data = cursor.here();
    payload.size = size;
    return EQelOglProgramBinaryCheck::Usable;
}

std::size_t QelOglProgramBinaryOffset(const SQelOglProgramBinaryOrigin& origin)
{
    return roundUpTo4(formatOffsetOf(origin) + 8);
}

CVxByteArray QelMakeOglProgramBinaryFile(const SQelOglProgramBinaryOrigin& origin, std::uint32_t binarySize)
{
    const std::size_t binaryOffset = QelOglProgramBinaryOffset(origin);
    CVxByteArray file(int(binaryOffset + binarySize), '\0');
    char* at = file.data();
    for (std::uint32_t value : { kMagic, kFormatVersion, kFormatIdentity, kConstant, origin.contextKind }) {
        writeWord(at, value);
        at += 4;
    }
    for (const CVxByteArray* text : { &origin.vendor, &origin.renderer, &origin.version }) {
        writeWord(at, std::uint32_t(text->size()));
        std::copy(text->constData(), text->constData() + text->size(), at + 4);
        at += 4 + text->size();
    }
    writeWord(at + 4, binarySize);
    return file;
}

void QelStoreOglProgramBinaryFormat(CVxByteArray& file, const SQelOglProgramBinaryOrigin& origin, std::uint32_t format)
{
    writeWord(file.data() + formatOffsetOf(origin), format);
}
