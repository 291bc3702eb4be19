/*
 * Reads the digits after a colon and turns the one-based number into a zero-based index, which is
 * written only on success.
 */
#include "VxParseInputReference.h"

namespace {

constexpr int kMaxInputReference = 32;

} // namespace

bool VxParseInputReference(const char* text, int* index)
{
    if (!text || !index || text[0] != ':' || !text[1])
        return false;
    int value = 0;
    for (const char* c = text + 1; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
        // Checked after each digit, so value never passes 329 and a long digit string cannot
        // overflow it.
        if (value > kMaxInputReference)
            return false;
    }
    if (value < 1)
        return false;
    *index = value - 1;
    return true;
}
