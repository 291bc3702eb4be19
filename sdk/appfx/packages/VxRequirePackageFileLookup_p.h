#pragma once

class CVxAppFxInstance;
class IVxPackageFileLookup;

// The instance's package file lookup; null, with a warning, when it has none.
const IVxPackageFileLookup* VxRequirePackageFileLookup(const CVxAppFxInstance& instance);
