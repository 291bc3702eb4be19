// Reads arbitrary bytes as a draft's "cover.jpg", as the start window's tile reads it, in every
// picture format the application can read, into the tile's box, under the pixel limit of the
// application's streaming context: no crash, and a cover that reads is never larger than the box.
#include "FuzzScratchFolder.h"
#include "TNDraftCover.h"
#include "VxImagePixelLimit.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

const CFuzzScratchFolder* g_scratch = nullptr;
// The tile's cover label.
const QSize kBox(100, 100);

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static const CFuzzScratchFolder scratch("fuzz-draft-cover");
    g_scratch = &scratch;
    // The picture format plugins are found through the application.
    static QCoreApplication application(*argc, *argv);
    VxSetLargestImagePixels(33177600);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QImage cover = readDraftCover(g_scratch->write("cover.jpg", data, size).toQString(), kBox);
    if (!cover.isNull() && (cover.width() > kBox.width() || cover.height() > kBox.height()))
        std::abort();
    return 0;
}
