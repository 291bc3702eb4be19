// Stands in for a library built with fast-math, preloaded into the program: its start-up code turns
// on flush-to-zero and denormals-are-zero as it loads, before main runs. When the program ends it
// tells on standard error whether the main thread still reads a subnormal number as above zero.
#include <xmmintrin.h>

#include <unistd.h>

#include <cstring>

namespace {

__attribute__((constructor)) void flushSubnormalsToZero()
{
    _mm_setcsr(_mm_getcsr() | 0x8040);
}

__attribute__((destructor)) void tellHowSubnormalsRead()
{
    volatile double tiny = 1e-310;
    const char* text = tiny > 0.0 ? "fast-math library: subnormals keep their value\n"
                                  : "fast-math library: subnormals read as zero\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}

} // namespace
