// Reads arbitrary bytes as the start window lists "draftInfo.json": the entries of an index, or
// those salvaged of a text that is no index, each under its sort time with one name each, and the
// index written from them reads back to as many drafts.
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
    const QList<STNDraftInfo> entries = isDraftIndexText(input) ? readDraftIndex(input) : salvageDraftIndex(input);
    const STNDraftInfo held { QStringLiteral("H"), QStringLiteral("held"), 1, 0, 5, {}, {}, {}, {}, {} };
    TNDraftMap drafts;
    drafts.insert(draftSortTime(held), held);
    QStringList names { held.name };
    fillDraftList(entries, &drafts, &names);
    if (names.size() != drafts.size() || drafts.size() != entries.size())
        std::abort();
    for (auto draft = drafts.cbegin(); draft != drafts.cend(); ++draft) {
        if (draft.key() != draftSortTime(draft.value()))
            std::abort();
    }
    TNDraftMap again;
    QStringList namesAgain;
    fillDraftList(readDraftIndex(draftIndexText(drafts.values())), &again, &namesAgain);
    if (again.size() != drafts.size())
        std::abort();
    return 0;
}
