#pragma once

struct STNCopyData;

// The snapshot of the timeline's selected item, as the panels take it around an edit: filled
// through its track list while the item, its row and the list all exist; false, the record left
// as it was, otherwise.
bool getSelectedClipCopyData(STNCopyData* record);
