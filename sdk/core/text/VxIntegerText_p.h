#pragma once

// The text of an integer, written into the caller's buffer, so that the byte array's and the
// string's formatting each allocate only their result.

// Room for the longest text: 64 binary digits and a minus sign.
constexpr int kVxIntegerTextRoom = 65;

// Writes the text of n so that it ends at `end` and returns its start; null for a base outside 2 to
// 36. Digits are "0" to "9" and then lower-case letters. In base 10 a negative n gets a minus sign;
// in any other base it is written as its 64-bit two's complement.
char* VxIntegerText(char* end, long long n, int base);
char* VxIntegerText(char* end, unsigned long long n, int base);
