#pragma once

#include "CVxRenderItemStack_p.h"

#include <vector>

class CVxProjCompoundCaption;

// The caption's items in ascending render order (equal orders keep item order), each with the
// caption's zValue. The caller holds the owner's filter mutex.
void VxAppendCompoundCaptionItems(const CVxProjCompoundCaption& caption, float zValue, std::vector<SVxStackedItem>* out);
