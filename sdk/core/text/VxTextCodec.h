#pragma once

// Conversions between the SDK's UTF-16 strings and byte encodings. The routines keep no global
// state; a CVxTextDecoder belongs to one input stream and is used by one thread at a time.

#include "CVxByteArray.h"
#include "CVxString.h"

// IANA MIB numbers of the encodings that have decoders.
enum { VxMibLatin1 = 4, VxMibUtf8 = 106 };

// What a stream decoder carries from one chunk to the next.
struct SVxConverterState {
    enum Flag : unsigned { HeaderDone = 1 }; // the first character was produced: a later U+FEFF is text

    unsigned flags = 0;
    int remainingCount = 0; // bytes of an incomplete sequence carried over (0 to 3)
    int invalidCount = 0; // ill-formed sequences met so far, never reset
    unsigned char pending[12] = {};
};

// Stateless UTF-8 decoding into `out`, which has room for `len` units. Returns the end of the units
// written; `invalid` (may be null) is set when any sequence was ill-formed or cut off.
unsigned short* VxUtf8ToUtf16(unsigned short* out, const char* bytes, int len, bool* invalid);
// True when decoding the bytes as a stream finds no ill-formed sequence; one cut off by the end is
// not ill-formed, since the stream may go on.
bool VxUtf8IsWellFormed(const char* bytes, int len);
// Stream form: a chunk that ends inside a sequence leaves those bytes in `state` (may be null).
CVxString VxUtf8ToString(const char* bytes, int len, SVxConverterState* state);
CVxByteArray VxUtf16ToUtf8(const unsigned short* units, int count);
// Encodes into `out`, which has room for 3 bytes a unit; returns the end of the bytes written. A
// lone surrogate becomes "?".
char* VxUtf16ToUtf8(char* out, const unsigned short* units, int count);
// Byte-order detection from a leading mark; without one the machine's (little-endian) order.
CVxString VxUtf16BytesToString(const char* bytes, int byteCount);
CVxString VxUcs4BytesToString(const char* bytes, int byteCount);
// Latin-1 is the first 256 code points: each byte widens to the unit of the same value.
void VxLatin1ToUtf16(unsigned short* out, const char* bytes, int len);
// 106 for UTF-8, 4 for Latin-1 and its aliases, 0 when no decoder exists for the name.
int VxCodecMibFromName(const CVxByteArray& name);

class CVxTextDecoder {
public:
    explicit CVxTextDecoder(int mib, int flags = 0);
    CVxTextDecoder(const CVxTextDecoder&) = delete;
    CVxTextDecoder& operator=(const CVxTextDecoder&) = delete;

    // The characters completed by the next chunk of the stream. A last chunk of length 0 turns bytes
    // still carried over into U+FFFD.
    CVxString toUnicode(const char* bytes, int len);
    bool hasFailure() const { return m_state.invalidCount != 0; }

private:
    int m_mib;
    SVxConverterState m_state;
};
