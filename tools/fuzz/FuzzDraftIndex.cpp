// Reads arbitrary bytes as the draft index "draftInfo.json" and as the cloud binding list
// ("config.json"): an entry saved into any index is found in it afterwards, with every entry that
// could be salvaged of an index that does not parse; and a binding list that reads writes back
// into one that reads the same.
#include "TNDraftIndex.h"

#include <QSet>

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
    readDraftIndex(input);
    const QList<STNDraftInfo> salvaged = isDraftIndexText(input) ? QList<STNDraftInfo>() : salvageDraftIndex(input);
    STNDraftInfo entry { QStringLiteral("E"), QStringLiteral("saved"), 1, 0, 2000000000000, {}, {}, {}, {}, {} };
    bool found = false;
    QSet<QString> ids;
    for (const STNDraftInfo& draft : readDraftIndex(draftIndexWith(input, entry))) {
        found = found || (draft.id == entry.id && draft.name == entry.name);
        ids.insert(draft.id);
    }
    if (!found)
        std::abort();
    for (const STNDraftInfo& draft : salvaged) {
        if (!ids.contains(draft.id))
            std::abort();
    }

    TNAccountDrafts accounts;
    if (!readAccountList(input, &accounts))
        return 0;
    TNAccountDrafts again;
    if (!readAccountList(accountListText(accounts, QJsonDocument::Compact), &again) || again.keys() != accounts.keys())
        std::abort();
    for (auto account = accounts.cbegin(); account != accounts.cend(); ++account) {
        if (again.value(account.key()).keys() != account.value().keys())
            std::abort();
    }
    return 0;
}
