#include "TNMaterialListRegistry.h"

#include <QMap>

namespace {

QMap<QString, ITNMaterialList*>& lists()
{
    static QMap<QString, ITNMaterialList*> registered;
    return registered;
}

} // namespace

void registerMaterialList(const QString& key, ITNMaterialList* list)
{
    if (list && !lists().contains(key))
        lists().insert(key, list);
}

void unregisterMaterialList(ITNMaterialList* list)
{
    for (auto entry = lists().begin(); entry != lists().end();) {
        if (entry.value() == list)
            entry = lists().erase(entry);
        else
            ++entry;
    }
}

void announceLoginToMaterialLists(bool loggedIn)
{
    for (ITNMaterialList* list : lists())
        list->setTypeBarVisible(loggedIn);
}
