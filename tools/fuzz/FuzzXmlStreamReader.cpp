// Reads arbitrary bytes as an XML document, whole and through devices, and checks what must hold
// for any input: reading ends, and every way agrees. One device hands out the bytes in small
// pieces, so that the chunk boundaries of device input fall inside inputs far shorter than a chunk.
// Bytes in memory are checked for their encoding before the first token, a device's only as they
// arrive: where the bytes fail that check, a device read may meet another error first.
#include "CVxBuffer.h"
#include "CVxXmlStreamReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A buffer whose reads stop after `piece` bytes.
class CPieceBuffer : public CVxBuffer {
public:
    CPieceBuffer(CVxByteArray* array, std::int64_t piece)
        : CVxBuffer(array)
        , m_piece(piece)
    {
    }

protected:
    std::int64_t readData(char* data, std::int64_t maxSize) override
    {
        return CVxBuffer::readData(data, std::min(maxSize, m_piece));
    }

private:
    std::int64_t m_piece;
};

// From 4 bytes, below which the first read cannot tell the encoding, to 512; taken from the input
// so that the fuzzer moves the boundaries as it mutates.
std::int64_t pieceSizeOf(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return 4 + std::int64_t(hash % 509);
}

struct SRead {
    std::string summary; // tokens, attribute values and the error
    bool failed = false;
};

// A whole read; a bound on the tokens turns a reader that stops advancing into a crash the fuzzer
// reports.
SRead readAll(CVxXmlStreamReader& reader)
{
    std::string summary;
    for (int tokens = 0; tokens < 1000000; ++tokens) {
        const CVxXmlStreamReader::TokenType type = reader.readNext();
        summary += char('0' + type);
        if (type == CVxXmlStreamReader::StartElement) {
            const CVxXmlStreamAttributes attributes = reader.attributes();
            for (int i = 0; i < attributes.size(); ++i)
                summary += attributes.at(i).value().toUtf8().constData();
        }
        if (type == CVxXmlStreamReader::Invalid) {
            if (!reader.atEnd() && reader.error() != CVxXmlStreamReader::PrematureEndOfDocumentError)
                std::abort();
            return { summary + reader.errorString().toStdString(), true };
        }
        if (type == CVxXmlStreamReader::EndDocument)
            return { summary, false };
    }
    std::abort();
}

// Whether a read through a device agrees with the read of the same bytes in memory.
bool readsAlike(CVxBuffer& device, const SRead& fromBytes, bool badlyEncoded)
{
    device.open(CVxIODevice::ReadOnly);
    CVxXmlStreamReader reader(&device);
    const SRead fromDevice = readAll(reader);
    return badlyEncoded ? fromDevice.failed : fromDevice.summary == fromBytes.summary;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    CVxXmlStreamReader whole(bytes);
    const SRead fromBytes = readAll(whole);
    const bool badlyEncoded = fromBytes.summary.find("Encountered incorrectly encoded content.") != std::string::npos;

    CVxByteArray copy = bytes;
    CVxBuffer buffer(&copy);
    CPieceBuffer pieces(&copy, pieceSizeOf(data, size));
    if (!readsAlike(buffer, fromBytes, badlyEncoded) || !readsAlike(pieces, fromBytes, badlyEncoded))
        std::abort();

    CVxXmlStreamReader text(CVxString::fromUtf8(bytes));
    readAll(text);
    CVxXmlStreamReader elementText(bytes);
    while (!elementText.atEnd()) {
        if (elementText.readNext() == CVxXmlStreamReader::StartElement)
            elementText.readElementText(CVxXmlStreamReader::IncludeChildElements);
    }
    return 0;
}
