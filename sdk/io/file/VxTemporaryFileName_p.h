#pragma once

#include "CVxByteArray.h"

// Unique names for temporary files, made from a template such as "/tmp/dataXXXXXX". The run of
// 'X' characters that is replaced by letters is the placeholder. The letters come from a small
// generator that keeps one state per thread, so threads never share or lock it; the create-new call
// under these names decides which of two threads gets a name both made.

struct SVxPlaceholder {
    int start = -1; // -1: the name has no placeholder
    int length = 0;

    bool isValid() const { return start >= 0; }
};

// The shortest run of 'X' characters that counts as a placeholder.
constexpr int VxMinimumPlaceholderLength = 6;

// The last run of at least six 'X' bytes of name. With lastComponentOnly, a '/' met before such a run
// ends the search, so that only the file name is searched.
SVxPlaceholder VxFindPlaceholder(const CVxByteArray& name, bool lastComponentOnly);
// Replaces every byte of the placeholder by a letter of the calling thread's generator, from the
// last byte towards the first.
void VxFillPlaceholder(CVxByteArray& name, SVxPlaceholder placeholder);
// Steps the placeholder to the next name to try after a clash; false when the names have run out.
bool VxAdvancePlaceholder(CVxByteArray& name, SVxPlaceholder placeholder);
