// Cuts a start tag out of arbitrary text and reads its attributes. The first line of the input is
// the element name, the rest the document. What must hold for any input: a tag found is a piece of
// the document that opens with "<" and the name and ends with ">", and only wanted names come back.
#include "VxStartTag.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString input = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const int newline = input.indexOf(CVxChar('\n'));
    const CVxString tagName = newline < 0 ? input : input.left(newline);
    const CVxString document = newline < 0 ? CVxString() : input.mid(newline + 1);

    const CVxString tag = VxExtractStartTag(document, tagName);
    if (!tag.isNull()) {
        const CVxString opening = CVxString(CVxChar('<')) + tagName;
        if (!tag.startsWith(opening) || !tag.endsWith(CVxChar('>')) || document.indexOf(tag) < 0)
            std::abort();
    }

    const std::unordered_set<CVxString> wanted = { tagName, CVxString::fromUtf8("a"), CVxString::fromUtf8("b") };
    for (const CVxString& text : { tag, document }) {
        for (const auto& attribute : VxReadStartTagAttributes(text, wanted)) {
            if (!wanted.count(attribute.first))
                std::abort();
        }
    }
    return 0;
}
