#pragma once

#include "CVxString.h"
#include "CVxVector3D.h"
#include "CVxVector4D.h"
#include "SVx3DModelBonePhysics.h"
#include "SVx3DModelWrapMode.h"
#include "VxStringHash.h"

#include <unordered_map>

// The small texts of a model's side files and of its layer; every unreadable entry is dropped on
// its own.

// "<path>,<value>" entries separated by ':'; the first entry of a path counts.
std::unordered_map<CVxString, float> Vx3DParseReflectivityText(const CVxString& text);
// "<animation>,<mode>" entries separated by ':'; the first entry of an animation counts.
std::unordered_map<CVxString, SVx3DModelWrapMode> Vx3DParseWrapModeText(const CVxString& text);
// "(x,y)" points taken in threes (key, then its two handles); null for an empty text.
CVx3DBezierCurvePtr Vx3DParseCurveText(const CVxString& text);
// "x,y,z"; missing parts are 0.
CVxVector3D Vx3DParseVectorText(const CVxString& text);
// "r,g,b,a"; missing or unreadable parts are 0.
CVxVector4D Vx3DParseColourText(const CVxString& text);
