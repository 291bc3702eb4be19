#pragma once

#include "CVxRenderItemStack_p.h"

#include <cstdint>
#include <vector>

class CVxAppFxInstance;
class CVxProjCompoundCaption;

// The caption's items in ascending render order (equal orders keep item order), each with the
// caption's zValue. The caller holds the owner's filter mutex.
void VxAppendCompoundCaptionItems(const CVxProjCompoundCaption& caption, float zValue, std::vector<SVxStackedItem>* out);

// The instance of the caption's item with the item id; null when none has it. The caller holds the
// owner's filter mutex.
CVxAppFxInstance* VxFindCompoundCaptionItem(const CVxProjCompoundCaption& caption, std::int64_t itemId);
