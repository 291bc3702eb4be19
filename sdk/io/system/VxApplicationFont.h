#pragma once

#include "CVxString.h"
#include "CVxStringList.h"

// Fonts that are not installed on the system, registered with Qt's application font database for
// the rest of the process. A QGuiApplication must exist, and the calls are made on its thread.

// Registers the font file at path, which may be a ":/" resource; the id Qt gives, or -1. Only a
// resource that cannot be opened is logged.
int VxAddApplicationFont(const CVxString& path);
// The family names of a registered font id, in Qt's order; empty for an unknown id.
CVxStringList VxApplicationFontFamilies(int id);
