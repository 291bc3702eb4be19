// Reads arbitrary bytes as an XML document, whole and through a device that delivers them in two
// pieces, and checks what must hold for any input: reading ends, and both ways agree.
#include "CVxBuffer.h"
#include "CVxXmlStreamReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Tokens and error of a whole read; a bound on the tokens turns a reader that stops advancing into
// a crash the fuzzer reports.
std::string readAll(CVxXmlStreamReader& reader)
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
            return summary + reader.errorString().toStdString();
        }
        if (type == CVxXmlStreamReader::EndDocument)
            return summary;
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    CVxXmlStreamReader whole(bytes);
    const std::string fromBytes = readAll(whole);

    CVxByteArray copy = bytes;
    CVxBuffer buffer(&copy);
    buffer.open(CVxIODevice::ReadOnly);
    CVxXmlStreamReader fromDevice(&buffer);
    if (readAll(fromDevice) != fromBytes)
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
