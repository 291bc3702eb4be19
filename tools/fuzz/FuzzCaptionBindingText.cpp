// Reads arbitrary bytes as a caption's "clipTag" and as a clip's "AutoCaptionlist", the binding
// texts a draft brings: a tag reads as a location or as unbound, and either text written back reads
// the same again.
#include "TNAutoCaptionList.h"
#include "TNClipTag.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    const TNClipLocation location = readClipTag(text);
    const bool unbound = location.clipIndex == -1 && location.trackIndex == -1 && location.trackType == -1;
    const bool threeParts = text.split(QLatin1Char('|')).size() == 3;
    if (!threeParts && !unbound)
        std::abort();
    if (threeParts && !(readClipTag(clipTagText(location)) == location))
        std::abort();

    TNAutoCaptionList list = readAutoCaptionList(text);
    for (auto entry = list.begin(); entry != list.end();)
        entry = entry->second < 0 ? list.erase(entry) : std::next(entry);
    if (readAutoCaptionList(autoCaptionListText(list)) != list)
        std::abort();
    return 0;
}
