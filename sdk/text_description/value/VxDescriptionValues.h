#pragma once

#include "CVxPointF.h"
#include "CVxString.h"
#include "CVxStringRef.h"
#include "CVxVector3D.h"
#include "CVxVector4D.h"

// The short texts in which descriptions keep booleans, colours, points and vectors, read into values
// and written back. Nothing here fails or logs: a text that does not parse reads as false or zeros.
// They keep no state and may run on any thread.

// False for the empty text; true for a decimal integer other than 0, and for "true" or "yes" in any
// case; false for anything else ("false", "no", "on", "1.5").
bool ParseBooleanString(const CVxString& text);
bool ParseBooleanString(const CVxStringRef& text);
// "true" or "false".
CVxString FormatBooleanString(bool value);

// Up to four, three or two comma-separated floats, empty parts skipped: "1,,0.5" gives (1, 0.5, 0,
// 0). A part that is no number gives 0, missing components are 0, extra parts are ignored.
CVxVector4D ParseFloat4String(const CVxString& text);
CVxVector4D ParseFloat4String(const CVxStringRef& text);
CVxVector3D ParseFloat3String(const CVxString& text);
CVxVector3D ParseFloat3String(const CVxStringRef& text);
CVxPointF ParseFloat2String(const CVxStringRef& text);

// The four components as "x,y,z,w", each with six significant digits ("1,0.5,0,1").
CVxString FormatFloat4String(const float value[4]);
