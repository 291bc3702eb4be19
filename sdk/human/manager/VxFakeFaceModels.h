#pragma once

#include "CVxString.h"

// The built-in fake-face models of the 3D storyboard by kind 0 to 9: their resource path (empty
// for another kind) and the kind of a model file name (exact match; -1 for another name).
CVxString fakeFaceModelPath(int kind);
int fakeFaceModelKind(const CVxString& fileName);
