#pragma once

#include <cstdint>

// A rational number num/den: frame rates, pixel aspect ratios, proxy scales and time bases. It is
// kept as given, neither reduced nor sign-normalised. Plain value.
struct SVxRational {
    int num;
    int den;
};

// The greatest common divisor, never negative. 64-bit because gcd(INT_MIN, 0) is 2^31.
std::int64_t VxGcd(int a, int b);
// Divides num and den by their greatest common divisor when it exceeds 1; null is ignored.
void VxReduceRational(SVxRational* rational);
// Equal values, where {1, 2} equals {2, 4} and every zero equals every other zero. Signs count as
// written ({-1, -2} differs from {1, 2}), and a zero den equals nothing.
bool VxRationalEquals(const SVxRational& a, const SVxRational& b);
