#pragma once

#include "CVxARSceneAudio.h"
#include "CVxARSceneEffect.h"
#include "CVxARSceneEventDesc.h"
#include "CVxString.h"
#include "CVxVector3D.h"
#include "VxStringHash.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxARSceneRegistry;
class CVxXmlStreamReader;

// One "arscene" file: the detections its scene needs, reference points of the 3D face model, the
// sub-effects it renders (with one of each built-in kind always present), its sounds and music,
// and the event table that turns detections and timers into triggers. Built by one thread, shared
// through the effect's registry by path and read-only afterwards, so any thread may read it.
class CVxARSceneDescription {
public:
    // Never null: a file that does not open, is not well formed (empty, binary, in an encoding the
    // reader does not take, truncated, expanding entities past the reader's bound) or holds no
    // "arscene" element gives an empty description, without even the default sub-effects, and an
    // error in the log. registry is not owned and must outlive the result.
    static std::unique_ptr<CVxARSceneDescription> load(CVxARSceneRegistry* registry, const CVxString& path);

    explicit CVxARSceneDescription(CVxARSceneRegistry* registry);
    ~CVxARSceneDescription();

    // Reads the file into this empty description; it stays empty unless the whole document is
    // well formed.
    void open(const CVxString& path);
    // Reads the "arscene" element the reader stands on through its end tag, then adds the default
    // sub-effects the file lacks.
    void parse(CVxXmlStreamReader& reader);
    // Takes the sub-effect, or drops a second one of a kind that may appear once, with a warning.
    void addEffect(std::unique_ptr<CVxARSceneEffect> effect);
    void addAudio(std::unique_ptr<CVxARSceneAudio> audio);

    // The first sub-effect of the exact name, or null.
    const CVxARSceneEffect* findEffect(const CVxString& name) const;
    const CVxARSceneAudio* findAudio(const CVxString& name) const;
    // The detector flags of the face actions and gestures the top-level events watch.
    std::uint64_t requiredFaceActionFlags() const;
    std::uint64_t requiredGestureFlags() const;

    CVxARSceneRegistry* registry() const { return m_registry; }
    // Everything before the path's last '/', "." without one; empty while no file opened.
    const CVxString& folder() const { return m_folder; }
    bool faceDetection() const { return m_faceDetection; }
    bool handDetection() const { return m_handDetection; }
    bool avatar() const { return m_avatar; }
    bool faceActionDetection() const { return m_faceActionDetection; }
    bool handActionDetection() const { return m_handActionDetection; }
    // As written, unbounded: the effect bounds them.
    std::int32_t maxFaces() const { return m_maxFaces; }
    std::int32_t maxHands() const { return m_maxHands; }
    // Read only with face detection; else zero.
    const CVxVector3D& leftInnerEyeCorner() const { return m_leftInnerEyeCorner; }
    const CVxVector3D& leftOuterEyeCorner() const { return m_leftOuterEyeCorner; }
    const CVxVector3D& leftEyeCenter() const { return m_leftEyeCenter; }
    const CVxVector3D& rightInnerEyeCorner() const { return m_rightInnerEyeCorner; }
    const CVxVector3D& rightOuterEyeCorner() const { return m_rightOuterEyeCorner; }
    const CVxVector3D& rightEyeCenter() const { return m_rightEyeCenter; }
    const CVxVector3D& noseTip() const { return m_noseTip; }
    const std::vector<std::unique_ptr<CVxARSceneEffect>>& effects() const { return m_effects; }
    const std::vector<std::unique_ptr<CVxARSceneAudio>>& audios() const { return m_audios; }
    const std::vector<std::unique_ptr<CVxARSceneEventDesc>>& events() const { return m_events; }
    // Whether a 3D sub-effect matches faces accurately.
    bool accurateFaceMatching() const { return m_accurateFaceMatching; }

private:
    CVxARSceneDescription& operator=(CVxARSceneDescription&& other) = default;
    // The first "arscene" element's content, then the rest of the document, so that a fault after
    // the element counts too; false without such an element.
    bool readDocument(CVxXmlStreamReader& reader);
    void readRootAttributes(CVxXmlStreamReader& reader);
    void readChild(CVxXmlStreamReader& reader);
    void readEventTable(CVxXmlStreamReader& reader);
    void addDefaultEffects();

    CVxARSceneRegistry* m_registry;
    CVxString m_folder;
    bool m_faceDetection = false;
    bool m_handDetection = false;
    bool m_avatar = false;
    bool m_faceActionDetection = false;
    bool m_handActionDetection = false;
    std::int32_t m_maxFaces = 0;
    std::int32_t m_maxHands = 0;
    CVxVector3D m_leftInnerEyeCorner;
    CVxVector3D m_leftOuterEyeCorner;
    CVxVector3D m_leftEyeCenter;
    CVxVector3D m_rightInnerEyeCorner;
    CVxVector3D m_rightOuterEyeCorner;
    CVxVector3D m_rightEyeCenter;
    CVxVector3D m_noseTip;
    std::vector<std::unique_ptr<CVxARSceneEffect>> m_effects;
    std::unordered_map<CVxString, const CVxARSceneEffect*> m_effectsByName;
    std::vector<std::unique_ptr<CVxARSceneAudio>> m_audios;
    std::unordered_map<CVxString, const CVxARSceneAudio*> m_audiosByName;
    std::vector<std::unique_ptr<CVxARSceneEventDesc>> m_events;
    bool m_accurateFaceMatching = false;
};
