/*
 * Turns the keywords of scene descriptions into type numbers, and those numbers into the
 * detector's indexes and bit flags. The constructor fills the hash tables from constant lists, and
 * the look-ups afterwards only search them. A caller goes from name to type first, then from type
 * to index or flag. A miss gives -1, or 0 for a flag, and since -1 is no key of the second tables,
 * an unknown name passed on stays a miss.
 */
#include "CVxARSceneRegistry.h"

#include "CVxARSceneDescription.h"

namespace {

// A name's position is its type number, "blink" being 17, so a name inserted in the middle would
// shift the later ones away from the pairs below.
constexpr const char* kARSceneFaceActions[] = { "innerBrowRaiser", "outerBrowRaiser", "browLowerer", "upperLidRaiser",
    "cheekRaiser", "lidTightener", "noseWrinkler", "upperLipRaiser", "lipCornerPuller", "dimpler", "lipCornerDepressor",
    "chinRaiser", "lipStretcher", "lipTightener", "lipsPart", "jawDrop", "lipSuck", "blink", "headYaw", "headPitch",
    "browJump", "tongueOutward" };

// The face actions the detector reports, with its index of each.
constexpr std::pair<std::int32_t, std::int32_t> kARSceneReportedFaceActions[] = {
    { 8, 5 },
    { 14, 1 },
    { 17, 0 },
    { 18, 2 },
    { 19, 3 },
    { 20, 4 },
    { 21, 7 },
};

constexpr const char* kARSceneGestures[] = { "ok", "scissor", "good", "palm", "pistol", "love", "holdup",
    "congratulate", "fingerHeart", "fingerIndex", "fist", "666", "bless", "ILoveYou", "ssh", "three", "four" };

template <typename Key, typename Value>
Value arSceneLookup(const std::unordered_map<Key, Value>& table, const Key& key, Value missing)
{
    const auto found = table.find(key);
    return found == table.end() ? missing : found->second;
}

} // namespace

CVxARSceneRegistry::CVxARSceneRegistry()
{
    for (std::int32_t type = 0; type < std::int32_t(std::size(kARSceneFaceActions)); ++type) {
        m_faceActionTypes.emplace(CVxString(kARSceneFaceActions[type]), type);
        m_faceActionIndexes.emplace(type, -1);
    }
    for (const auto& [type, index] : kARSceneReportedFaceActions) {
        // Assignment replaces the -1 stored by the loop above, where emplace would keep it. Type 8
        // gets index 5 and flag 1 << 5 = 32; type 15 keeps -1 and has no flag entry.
        m_faceActionIndexes[type] = index;
        m_faceActionFlags.emplace(type, std::uint64_t(1) << index);
    }
    for (std::int32_t type = 0; type < std::int32_t(std::size(kARSceneGestures)); ++type) {
        m_gestureTypes.emplace(CVxString(kARSceneGestures[type]), type);
        m_gestureIndexes.emplace(type, type);
        // Type and index are equal for gestures, so the type is also the bit: "fist" is 10 and its
        // flag 1024.
        m_gestureFlags.emplace(type, std::uint64_t(1) << type);
    }
    // "undefined" is a listed keyword, yet its value cannot be told from that of a missing name.
    m_objectTypes = { { CVxString("undefined"), -1 }, { CVxString("humanFace"), 0 }, { CVxString("humanHand"), 1 },
        { CVxString("animalFace"), 2 } };
}

std::int32_t CVxARSceneRegistry::objectType(const CVxStringRef& name) const
{
    return arSceneLookup(m_objectTypes, name.toString(), -1);
}

std::int32_t CVxARSceneRegistry::faceActionType(const CVxStringRef& name) const
{
    return arSceneLookup(m_faceActionTypes, name.toString(), -1);
}

std::int32_t CVxARSceneRegistry::gestureType(const CVxStringRef& name) const
{
    return arSceneLookup(m_gestureTypes, name.toString(), -1);
}

std::int32_t CVxARSceneRegistry::faceActionDetectorIndex(std::int32_t type) const
{
    return arSceneLookup(m_faceActionIndexes, type, -1);
}

std::int32_t CVxARSceneRegistry::gestureDetectorIndex(std::int32_t type) const
{
    return arSceneLookup(m_gestureIndexes, type, -1);
}

std::uint64_t CVxARSceneRegistry::faceActionDetectorFlag(std::int32_t type) const
{
    return arSceneLookup(m_faceActionFlags, type, std::uint64_t(0));
}

std::uint64_t CVxARSceneRegistry::gestureDetectorFlag(std::int32_t index) const
{
    return arSceneLookup(m_gestureFlags, index, std::uint64_t(0));
}
