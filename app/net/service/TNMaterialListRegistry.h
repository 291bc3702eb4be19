#pragma once

#include <QString>

// A paged material list that follows the login state: its view bar is shown only to a logged-in
// user.
class ITNMaterialList {
public:
    virtual void setTypeBarVisible(bool visible) = 0;

protected:
    ~ITNMaterialList() = default;
};

// The lists by key; the first list registered under a key keeps it. A list leaves the registry
// before it is destroyed. GUI thread only.
void registerMaterialList(const QString& key, ITNMaterialList* list);
void unregisterMaterialList(ITNMaterialList* list);
// Every registered list hears the state after a login attempt.
void announceLoginToMaterialLists(bool loggedIn);
