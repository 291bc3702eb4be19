// Reads arbitrary bytes as the side record of a resumable compile, which a crash or another program
// may have left damaged. No crash, and a record that reads is written back and reads again with the
// same times and segments (strings may lose what UTF-8 cannot hold).
#include "CVxMessageLogger.h"
#include "FuzzScratchFolder.h"
#include "SVxCompileBreakpointInfo.h"

#include <cstdint>
#include <cstdlib>

namespace {

const CFuzzScratchFolder* g_folder = nullptr;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken input logs
    static const CFuzzScratchFolder folder("fuzz-compile-breakpoint");
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SVxCompileBreakpointInfo read;
    if (!VxReadCompileBreakpointInfo(g_folder->write("input.json", data, size), &read))
        return 0;
    const CVxString again = g_folder->pathOf("again.json");
    require(VxWriteCompileBreakpointInfo(again, read));
    SVxCompileBreakpointInfo reread;
    require(VxReadCompileBreakpointInfo(again, &reread));
    require(reread.startTime == read.startTime && reread.endTime == read.endTime
        && reread.breakpointTime == read.breakpointTime && reread.cacheFileArray.size() == read.cacheFileArray.size());
    return 0;
}
