#pragma once

class CTNClip;
struct STNCopyData;

// The snapshot of the timeline's selected item, as the panels take it around an edit: filled
// through its track list while the item, its row and the list all exist; false, the record left
// as it was, otherwise.
bool getSelectedClipCopyData(STNCopyData* record);

// The selected item's model clip; null without one (captions, stickers, effects).
CTNClip* getSelectedModelClip();
// The same snapshot, taken only of an item with a model clip (the sound and speed pages').
bool getSelectedModelClipCopyData(STNCopyData* record);
