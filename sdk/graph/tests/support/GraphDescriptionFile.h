#pragma once

#include "CVxString.h"

class QTemporaryDir;

// Writes the text as the named file of the folder and gives its path.
CVxString WriteGraphDescriptionFile(const QTemporaryDir& folder, const char* name, const char* text);
