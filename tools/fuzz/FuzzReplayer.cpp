// The test build's one program for every fuzz target: each target's entry points are compiled under
// names of its own (tools/fuzz/CMakeLists.txt lists them in FuzzTargets.inc), and the program runs
// the target whose name it is started by, through the link of that name beside it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_TARGET(name)                                                                                              \
    extern "C" int name##_testOneInput(const std::uint8_t* data, std::size_t size);                                    \
    extern "C" __attribute__((weak)) int name##_initialize(int* argc, char*** argv);                                   \
    extern "C" __attribute__((weak)) const char* name##_leakSuppressions();
#include "FuzzTargets.inc"
#undef FUZZ_TARGET

namespace {

struct SFuzzTarget {
    const char* name;
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
    int (*initialize)(int* argc, char*** argv);
    const char* (*leakSuppressions)();
};

#define FUZZ_TARGET(name) { #name, name##_testOneInput, name##_initialize, name##_leakSuppressions },
const SFuzzTarget kTargets[] = {
#include "FuzzTargets.inc"
};
#undef FUZZ_TARGET

const SFuzzTarget* s_target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* path = (*argv)[0];
    const char* slash = std::strrchr(path, '/');
    const char* started = slash ? slash + 1 : path;
    for (const SFuzzTarget& target : kTargets)
        if (std::strcmp(target.name, started) == 0)
            s_target = &target;
    if (!s_target) {
        std::fprintf(stderr, "%s: no fuzz target of that name; start it by a target's link beside it\n", started);
        std::exit(2);
    }
    return s_target->initialize ? s_target->initialize(argc, argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return s_target->testOneInput(data, size);
}

// The leak checker asks at the end of the run, once the target is known.
extern "C" const char* __lsan_default_suppressions()
{
    return s_target && s_target->leakSuppressions ? s_target->leakSuppressions() : "";
}
