// Decodes arbitrary bytes whole and in two chunks, and checks what must hold for any input: among
// it, that a stream decodes alike wherever it is cut.
#include "VxTextCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const std::size_t split = data[0] % size;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const int len = int(size - 1);

    std::vector<unsigned short> whole(std::size_t(len) + 1);
    bool invalid = false;
    const unsigned short* end = VxUtf8ToUtf16(whole.data(), bytes, len, &invalid);
    if (end < whole.data() || end > whole.data() + len)
        std::abort();

    CVxTextDecoder decoder(VxMibUtf8);
    const CVxString first = decoder.toUnicode(bytes, int(split));
    const CVxString second = decoder.toUnicode(bytes + split, len - int(split));
    const CVxString last = decoder.toUnicode(bytes + len, 0);
    if (first.size() + second.size() + last.size() > len + 1)
        std::abort();
    CVxTextDecoder uncut(VxMibUtf8);
    CVxString once = uncut.toUnicode(bytes, len);
    once += uncut.toUnicode(bytes + len, 0);
    if (first + second + last != once || decoder.hasFailure() != uncut.hasFailure())
        std::abort();

    // Valid input survives a round trip unchanged, but for a leading U+FEFF: it encodes to the
    // byte-order mark that decoding drops.
    const int units = int(end - whole.data());
    if (!invalid) {
        const CVxByteArray back = VxUtf16ToUtf8(whole.data(), units);
        std::vector<unsigned short> again(std::size_t(back.size()) + 1);
        const unsigned short* againEnd = VxUtf8ToUtf16(again.data(), back.constData(), back.size(), nullptr);
        const unsigned short* expected = whole.data() + (units > 0 && whole[0] == 0xFEFF ? 1 : 0);
        if (againEnd - again.data() != end - expected || !std::equal(expected, end, again.data()))
            std::abort();
    }
    VxUtf16BytesToString(bytes, len);
    VxUcs4BytesToString(bytes, len);
    return 0;
}
