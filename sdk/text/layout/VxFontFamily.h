#pragma once

#include "CVxString.h"

#include <QString>

// Family names as captions write them: empty for the system's default family, and possibly with a
// blank and a bracketed suffix (a font file's PostScript name) that Qt must not see.

// The family Qt is asked for: the default family for an empty name, else the name without its
// suffix. The first call computes the default family, whatever it is asked.
QString VxResolveFontFamily(const QString& family);
// The system's default family, computed once per process (safe against concurrent first calls)
// and logged at info level.
QString VxDefaultFontFamily();
// "Name [Suffix]" gives the name and the suffix; a text without an opening bracket before its last
// closing one is the family unchanged with no suffix.
void VxSplitFontFamily(const CVxString& text, CVxString& family, CVxString& suffix);
