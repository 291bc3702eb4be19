#pragma once

#include "CVxSharedObjectRegistry.h"
#include "CVxString.h"
#include "CVxStringRef.h"
#include "VxStringHash.h"

#include <cstdint>
#include <unordered_map>

class CVxARSceneDescription;

// What one 'ar scene' effect object shares between its contexts: the descriptions it loaded, by
// their path as given, and the tables that turn the keywords of descriptions into the detector's
// face actions, gestures and object types. The tables are filled when the registry is made and
// only read afterwards, so any thread may look up; the descriptions are guarded by their registry.
class CVxARSceneRegistry {
public:
    CVxARSceneRegistry();

    CVxSharedObjectRegistry<CVxARSceneDescription>& descriptions() { return m_descriptions; }

    // The value of the exact name; -1 when the table has no such name.
    std::int32_t objectType(const CVxStringRef& name) const;
    std::int32_t faceActionType(const CVxStringRef& name) const;
    std::int32_t gestureType(const CVxStringRef& name) const;

    // The detector's index of a face action or gesture; -1 for one it does not report.
    std::int32_t faceActionDetectorIndex(std::int32_t type) const;
    std::int32_t gestureDetectorIndex(std::int32_t type) const;
    // The detector's flag of a face action type, of a gesture index; 0 for none.
    std::uint64_t faceActionDetectorFlag(std::int32_t type) const;
    std::uint64_t gestureDetectorFlag(std::int32_t index) const;

private:
    // Declared first so that the tables go before the descriptions.
    CVxSharedObjectRegistry<CVxARSceneDescription> m_descriptions;
    std::unordered_map<CVxString, std::int32_t> m_faceActionTypes;
    std::unordered_map<std::int32_t, std::int32_t> m_faceActionIndexes;
    std::unordered_map<std::int32_t, std::uint64_t> m_faceActionFlags;
    std::unordered_map<CVxString, std::int32_t> m_gestureTypes;
    std::unordered_map<std::int32_t, std::int32_t> m_gestureIndexes;
    std::unordered_map<std::int32_t, std::uint64_t> m_gestureFlags;
    std::unordered_map<CVxString, std::int32_t> m_objectTypes;
};
