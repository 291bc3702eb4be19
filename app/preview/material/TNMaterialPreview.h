#pragma once

class CTNBrowserSignalStation;
class ITNPreviewTile;
class QListWidget;

// Previews a material clicked in the browser at the play head: a transition goes between the two
// main-track clips nearest the play head, for the shorter clip's length up to one second; any other
// material gets a temporary video track at the play head, three seconds long. The span then plays,
// the timeline marked as previewing so that the next preview replaces this one from the same
// place. Refusals are toasts over the list.
void previewMaterialAtNeedle(CTNBrowserSignalStation* station, ITNPreviewTile* tile, QListWidget* list);
