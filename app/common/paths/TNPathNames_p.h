#pragma once

#include <QString>

// The pieces of paths and addresses that the file-type and folder helpers read. Any thread.

// The text after the last "." of the last "/"-separated component; empty when it has none.
QString fileNameSuffix(const QString& path);

// The last "/"-separated segment of an address, empty when it ends in "/".
QString lastUrlSegment(const QString& url);
