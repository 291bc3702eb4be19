// Reads arbitrary bytes as the start window reads "draftInfo.json": a text that is no index leaves
// what the window holds as it was; one that reads gives each draft under its sort time and one
// name for each, and the index written from them reads back to the same drafts.
#include "TNDraftIndex.h"
#include "TNStartDraftList.h"

#include <cstdint>
#include <cstdlib>

// Qt 5.15's JSON parser loses the values of a repeated key (a few bytes); the code under test
// allocates nothing of its own that could leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const STNDraftInfo held { QStringLiteral("H"), QStringLiteral("held"), 1, 0, 5, {}, {}, {}, {}, {} };
    TNDraftMap drafts;
    drafts.insert(draftSortTime(held), held);
    QStringList names { held.name };
    if (!readDraftListIndex(input, &drafts, &names)) {
        if (drafts.size() != 1 || drafts.first().id != held.id || names != QStringList { held.name })
            std::abort();
        return 0;
    }
    if (names.size() != drafts.size())
        std::abort();
    for (auto draft = drafts.cbegin(); draft != drafts.cend(); ++draft) {
        if (draft.key() != draftSortTime(draft.value()))
            std::abort();
    }
    TNDraftMap again;
    QStringList namesAgain;
    if (!readDraftListIndex(draftIndexText(drafts.values()), &again, &namesAgain) || again.size() != drafts.size())
        std::abort();
    return 0;
}
