// Reads arbitrary bytes as a draft's footage list ("footages" and "audioFootages"): a text that
// does not read gives no records, and whatever reads writes back into a list that reads the same
// records.
#include "CTNEngineManager.h"

#include <cstdint>
#include <cstdlib>

// Qt 5.15's JSON parser loses the values of a repeated key (a few bytes); the code under test
// allocates nothing of its own that could leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

namespace {

bool sameRecords(const QList<STNFootageResInfo>& a, const QList<STNFootageResInfo>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].publicPath != b[i].publicPath || a[i].displayName != b[i].displayName
            || a[i].resType != b[i].resType)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const bool audio : { false, true }) {
        QList<STNFootageResInfo> read;
        const bool parsed = CTNEngineManager::getFootageInfoByJsonStr({ text }, read, !audio);
        if (!parsed && !read.isEmpty())
            std::abort();
        QList<STNFootageResInfo> again;
        CTNEngineManager::getFootageInfoByJsonStr(
            CTNEngineManager::getJsonStrByFootageInfo(read, audio), again, !audio);
        if (!sameRecords(read, again))
            std::abort();
    }
    return 0;
}
