#pragma once

#include <QString>

// Whether a name is one entry of a folder: not empty, "." or "..", and without '/', '\' or a zero
// character, so that joining it to a folder never leaves that folder. Any thread.
bool isSingleName(const QString& name);
