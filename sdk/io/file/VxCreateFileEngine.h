#pragma once

#include "CVxAbstractFileEngine.h"

#include <memory>

// The choice of engine by path. A path whose first ':' before any '/' is its first character
// (":/shaders/a.frag", ":icons") names a resource and goes to the resource engine; every other path,
// drive-style names such as "C:/a" included, goes to a generic engine. CVxFileSystem::resolveEngine
// makes that choice and gives no engine for an ordinary path.

// The engine for path; never null.
std::unique_ptr<CVxAbstractFileEngine> VxCreateFileEngine(const CVxString& path);

// Makes the engine for a resource path, given its internal form. The resource engine installs its
// factory once during start-up, before any resource path is opened, and removes it (null) at exit;
// while none is installed, resource paths go to a generic engine like any other path. Answers the
// factory installed before, so that a test can put it back.
using VxResourceFileEngineFactory = std::unique_ptr<CVxAbstractFileEngine> (*)(const CVxString& filePath);
VxResourceFileEngineFactory VxSetResourceFileEngineFactory(VxResourceFileEngineFactory factory);
