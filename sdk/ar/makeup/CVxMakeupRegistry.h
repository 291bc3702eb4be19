#pragma once

#include "CVxSharedObjectRegistry.h"
#include "CVxString.h"
#include "IVxMakeupContext.h"

#include <cstdint>
#include <memory>

class CVxMakeupDescription;

// What the contexts of one makeup effect object share: the package descriptions they loaded, by
// their path as given, and the numbers of the nine features. Any thread.
class CVxMakeupRegistry : public IVxMakeupSharedState {
public:
    CVxMakeupRegistry();
    ~CVxMakeupRegistry() override;

    CVxSharedObjectRegistry<CVxMakeupDescription>& descriptions() { return m_descriptions; }
    // Registers the loaded description under the path with the caller's one use; when another user
    // registered the path meanwhile, destroys it and acquires that one instead (null when that is
    // gone again too).
    CVxMakeupDescription* addOrAcquire(const CVxString& path, std::unique_ptr<CVxMakeupDescription> loaded);

    // The feature's index, lip 0 to eyeball 8; -1 for a name that is no feature (names match exactly).
    static std::int32_t layerIndex(const CVxString& name);
    // The package slot of a feature's own packages, lip 1 to eyeball 9; -1 for another name.
    static std::int32_t packageType(const CVxString& name);

private:
    CVxSharedObjectRegistry<CVxMakeupDescription> m_descriptions;
};
