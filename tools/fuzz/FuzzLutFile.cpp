// Reads arbitrary bytes as a ".zvlut" colour table through the SDK's file IO, from a resource
// bundle whose payload ends where the bytes do, so that a read past the file is caught. A table
// that loads must hold what its level count promises.
#include "CVxLutFile_p.h"
#include "CVxMessageLogger.h"
#include "FuzzResourceMedia.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const CFuzzResourceMedia media("table.zvlut", data, size);
    const CVxLutFile lut(media.path());
    if (!lut.IsValid())
        return 0;
    const std::uint32_t levels = lut.GetLevelCount();
    if (levels < 1 || levels > 65 || !lut.GetLevels() || !lut.GetSamples())
        std::abort();
    const std::size_t samples = 3 * std::size_t(levels) * (lut.Is3D() ? levels * levels : 1);
    // The header, the level table and the samples were each read from inside the file; the
    // offsets are the file's own, so the parts may overlap.
    if (size < 48 || 4 * std::size_t(levels) > size || samples > size)
        std::abort();
    // The sample buffer must be as long as the table: its last byte is touched.
    volatile std::uint8_t last = lut.GetSamples()[samples - 1];
    (void)last;
    return 0;
}
