#pragma once

#include "STNCopyData.h"

class QObject;

// What the commands of a panel's edit of one item record: the item's place in the editor (list
// row and index), its snapshots from before and after the edit, and the panel's page and sub-page
// of the edit (null where the panel has none).
struct STNPanelEdit {
    int row = -1;
    int index = -1;
    STNCopyData before;
    STNCopyData after;
    QObject* page = nullptr;
    QObject* subPage = nullptr;
};
