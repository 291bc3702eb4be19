#pragma once

#include "CResourceBundleWriter.h"

#include <string>

// The C++ source that compiles a bundle into a program. A static object in it registers the
// bundle before main and takes it out again at exit, so the source must be linked as an object
// (see tarnelo_add_resources). It also defines `int VxRegisterResources_<name>()`, which registers
// the bundle (again, which changes nothing) and returns 1, for an initialisation step that wants to
// name its bundles, and `int VxUnregisterResources_<name>()`, which takes it out until it is
// registered again (tests that need its files to be missing). name must be a C++ identifier.
std::string resourceSource(const SResourceBundle& bundle, const std::string& name);

// Letters, digits and '_', not beginning with a digit.
bool isIdentifier(const std::string& name);
