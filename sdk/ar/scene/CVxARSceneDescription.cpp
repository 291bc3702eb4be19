/*
 * Turns a scene description in XML into the effects, audios and events of a scene, and answers
 * lookups on them. load creates the object and open fills it: readDocument finds the arscene
 * element, and parse reads its attributes, passes its children to readChild and then adds built-in
 * effects the file left out. The vectors own the objects, while the by-name maps hold plain
 * pointers to them, so a map entry is valid only as long as its object stays in the vector. A file
 * that cannot be used gives an empty description, with the reason in the log.
 */
#include "CVxARSceneDescription.h"

#include "CVxARSceneBuiltinEffects.h"
#include "CVxARSceneEffect2D.h"
#include "CVxARSceneEffect3D.h"
#include "CVxARSceneEffectParticle.h"
#include "CVxARSceneEventKinds.h"
#include "CVxARSceneRegistry.h"
#include "CVxARSceneSourceEffects.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "VxARSceneEventReading.h"
#include "VxARSceneXml_p.h"

#include <algorithm>

namespace {

// The noseTip of a face scene that gives none.
constexpr CVxVector3D kARSceneDefaultNoseTip { 0.0f, 8.76151f, 61.3219f };

// Chooses the class by element name and returns it still unread; the caller must call read on it.
// Null means the element is not an effect, which lets readChild try the other kinds. No element
// maps to the skin color class, which in this file is created only by addDefaultEffects.
std::unique_ptr<CVxARSceneEffect> arSceneEffectOfElement(const CVxStringRef& element, CVxARSceneDescription* owner)
{
    if (ARSceneIs(element, "effect2D"))
        return std::make_unique<CVxARSceneEffect2D>(owner);
    if (ARSceneIs(element, "effect3D"))
        return std::make_unique<CVxARSceneEffect3D>(owner);
    if (ARSceneIs(element, "particle"))
        return std::make_unique<CVxARSceneEffectParticle>(owner);
    if (ARSceneIs(element, "shapeBeautification"))
        return std::make_unique<CVxARSceneEffectShapeBeautification>(owner);
    if (ARSceneIs(element, "faceMeshInternal"))
        return std::make_unique<CVxARSceneEffectFaceMeshInt>(owner);
    if (ARSceneIs(element, "distortion"))
        return std::make_unique<CVxARSceneEffectDistortion>(owner);
    if (ARSceneIs(element, "faceMeshExternal"))
        return std::make_unique<CVxARSceneEffectFaceMeshExt>(owner);
    if (ARSceneIs(element, "makeup"))
        return std::make_unique<CVxARSceneEffectMakeup>(owner);
    if (ARSceneIs(element, "customAvatar"))
        return std::make_unique<CVxARSceneEffectCustomAvatar>(owner);
    return nullptr;
}

// Works like arSceneEffectOfElement: an unread object for a known name, null otherwise.
std::unique_ptr<CVxARSceneAudio> arSceneAudioOfElement(const CVxStringRef& element, CVxARSceneDescription* owner)
{
    if (ARSceneIs(element, "sound"))
        return std::make_unique<CVxARSceneSound>(owner);
    if (ARSceneIs(element, "music"))
        return std::make_unique<CVxARSceneMusic>(owner);
    return nullptr;
}

// The warning for a second sub-effect of a kind a description holds once; null for other kinds.
const char* arSceneSingletonWarning(EVxARSceneEffectKind kind)
{
    // Kinds that fall to the default may occur any number of times, external face meshes among
    // them, although internal ones may not.
    switch (kind) {
    case EVxARSceneEffectKind::ShapeBeautification:
        return "Found more than one shape beautification effect!";
    case EVxARSceneEffectKind::Makeup:
        return "Found more than one makeup effect!";
    case EVxARSceneEffectKind::SkinColor:
        return "Found more than one skin color effect!";
    case EVxARSceneEffectKind::CustomAvatar:
        return "Found more than one custom avatar effect!";
    case EVxARSceneEffectKind::FaceMeshInt:
        return "Found more than one face mesh internal effect!";
    default:
        return nullptr;
    }
}

CVxVector3D arSceneMidpoint(const CVxVector3D& a, const CVxVector3D& b)
{
    return { (a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2 };
}

} // namespace

// The result is never null, even when the file is missing or malformed, so a caller cannot detect
// a failed load from the pointer.
std::unique_ptr<CVxARSceneDescription> CVxARSceneDescription::load(CVxARSceneRegistry* registry, const CVxString& path)
{
    auto description = std::make_unique<CVxARSceneDescription>(registry);
    description->open(path);
    return description;
}

CVxARSceneDescription::CVxARSceneDescription(CVxARSceneRegistry* registry)
    : m_registry(registry)
{
}

CVxARSceneDescription::~CVxARSceneDescription() = default;

void CVxARSceneDescription::open(const CVxString& path)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open AR scene description file " << path << " due to "
                                   << file.errorString();
        // Nothing has been set yet at this point, so the description is still as constructed.
        return;
    }
    const int slash = path.lastIndexOf(CVxChar('/'));
    // For "a/b/scene.xml" the folder is "a/b"; a bare "scene.xml" has no slash and gives ".". It
    // is set before parsing, so it is already in place when the children, which receive this
    // description as their owner, are read.
    m_folder = slash < 0 ? CVxString(".") : path.left(slash);
    // One read of the whole file: the reader then scans memory instead of pulling through the device.
    CVxXmlStreamReader reader(file.readAll());
    file.close();
    const bool found = readDocument(reader);
    // Both tests are needed: an error after or inside the arscene element leaves found true
    // although the content is incomplete.
    if (found && !reader.hasError())
        return;
    if (reader.hasError()) {
        CVxMessageLogger().error() << "AR scene description " << path << " is not well formed: " << reader.errorString()
                                   << " (line " << reader.lineNumber() << ", column " << reader.columnNumber() << ")";
    } else {
        CVxMessageLogger().error() << "AR scene description " << path << " has no arscene element";
    }
    // Half a scene would run as if it were the whole: a refused file leaves nothing, as one that
    // does not open.
    *this = CVxARSceneDescription(m_registry);
}

// Goes on to the end of the document after the scene has been read, so that an error behind it
// still shows up in the reader. Returns whether an arscene element was met, not whether it was
// read without errors.
bool CVxARSceneDescription::readDocument(CVxXmlStreamReader& reader)
{
    bool found = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        // Only the first arscene counts. Other elements are skipped with all their content, so an
        // arscene nested inside a different root is not found.
        if (!found && ARSceneIs(reader.name(), "arscene")) {
            parse(reader);
            found = true;
            continue;
        }
        reader.skipCurrentElement();
    }
    return found;
}

void CVxARSceneDescription::parse(CVxXmlStreamReader& reader)
{
    // Attributes come first because they belong to the start element the reader is standing on and
    // are gone once it moves to the children. The defaults come last because they depend on which
    // kinds the file supplied.
    readRootAttributes(reader);
    VxReadXmlChildren(reader, [&] { readChild(reader); });
    addDefaultEffects();
}

void CVxARSceneDescription::readRootAttributes(CVxXmlStreamReader& reader)
{
    const CARSceneAttributes values(reader.attributes());
    m_faceDetection = values.boolean("faceDetection");
    m_handDetection = values.boolean("handDetection");
    m_avatar = values.boolean("avatar");
    m_faceActionDetection = values.boolean("faceActionDetection");
    m_handActionDetection = values.boolean("handActionDetection");
    m_maxFaces = values.integer("maxFaces");
    m_maxHands = values.integer("maxHands");
    // Without face detection the eye and nose positions keep their initial values, even if the
    // file gives them.
    if (!m_faceDetection)
        return;
    m_leftInnerEyeCorner = values.vector("leftInnerEyeCorner");
    m_leftOuterEyeCorner = values.vector("leftOuterEyeCorner");
    // The center is derived, not read: corners at x = 2 and x = 4 give x = 3, and y and z work the
    // same way.
    m_leftEyeCenter = arSceneMidpoint(m_leftInnerEyeCorner, m_leftOuterEyeCorner);
    m_rightInnerEyeCorner = values.vector("rightInnerEyeCorner");
    m_rightOuterEyeCorner = values.vector("rightOuterEyeCorner");
    m_rightEyeCenter = arSceneMidpoint(m_rightInnerEyeCorner, m_rightOuterEyeCorner);
    // An absent or empty noseTip takes the default position; the eye corners have no such
    // substitute.
    m_noseTip = values.text("noseTip").isEmpty() ? kARSceneDefaultNoseTip : values.vector("noseTip");
}

void CVxARSceneDescription::readChild(CVxXmlStreamReader& reader)
{
    const CVxStringRef element = reader.name();
    if (std::unique_ptr<CVxARSceneEffect> effect = arSceneEffectOfElement(element, this)) {
        // read must run before isKept and addEffect, which depend on what it found. It also
        // consumes the element, so this branch returns without skipping. An effect that is not
        // kept is destroyed here.
        effect->read(reader);
        if (effect->isKept())
            addEffect(std::move(effect));
        return;
    }
    if (std::unique_ptr<CVxARSceneAudio> audio = arSceneAudioOfElement(element, this)) {
        audio->read(reader);
        // An audio without a source is dropped and never becomes findable by name.
        if (!audio->source.isEmpty())
            addAudio(std::move(audio));
        return;
    }
    if (ARSceneIs(element, "eventTable")) {
        readEventTable(reader);
        return;
    }
    // Skips the whole subtree of an unknown element, so its inner elements are not mistaken for
    // children of the scene.
    reader.skipCurrentElement();
}

void CVxARSceneDescription::readEventTable(CVxXmlStreamReader& reader)
{
    VxReadXmlChildren(reader, [&] {
        if (!ARSceneIs(reader.name(), "event")) {
            reader.skipCurrentElement();
            return;
        }
        // Events are appended in document order, and a second eventTable adds to the first. A null
        // result means there is no event to keep.
        if (std::unique_ptr<CVxARSceneEventDesc> event = readARSceneEvent(this, reader, nullptr))
            m_events.push_back(std::move(event));
    });
}

void CVxARSceneDescription::addDefaultEffects()
{
    const auto holds = [this](EVxARSceneEffectKind kind) {
        return std::any_of(
            m_effects.begin(), m_effects.end(), [kind](const auto& effect) { return effect->kind == kind; });
    };
    // True as soon as one 3D effect asks for it; the cast gives null for other effects, which are
    // passed over.
    m_accurateFaceMatching = std::any_of(m_effects.begin(), m_effects.end(), [](const auto& effect) {
        const auto* effect3D = dynamic_cast<const CVxARSceneEffect3D*>(effect.get());
        return effect3D && effect3D->accurateFaceMatching;
    });
    const bool shapeBeautification = holds(EVxARSceneEffectKind::ShapeBeautification);
    const bool faceMeshInt = holds(EVxARSceneEffectKind::FaceMeshInt);
    const bool makeup = holds(EVxARSceneEffectKind::Makeup);
    const bool skinColor = holds(EVxARSceneEffectKind::SkinColor);
    const bool customAvatar = holds(EVxARSceneEffectKind::CustomAvatar);
    // Each goes in front of the last, so the list starts skin color, makeup, face mesh, shape.
    if (!shapeBeautification)
        m_effects.insert(m_effects.begin(), std::make_unique<CVxARSceneEffectShapeBeautification>(this));
    // With only an effect2D in the file, the final order is skin color, makeup, internal face
    // mesh, shape beautification, the effect2D, custom avatar. A kind the file supplies keeps its
    // place among the file's effects. Inserting moves the owning pointers but not the objects, so
    // the name map stays valid. Defaults are not entered in that map.
    if (!faceMeshInt)
        m_effects.insert(m_effects.begin(), std::make_unique<CVxARSceneEffectFaceMeshInt>(this));
    if (!makeup)
        m_effects.insert(m_effects.begin(), std::make_unique<CVxARSceneEffectMakeup>(this));
    if (!skinColor)
        m_effects.insert(m_effects.begin(), std::make_unique<CVxARSceneEffectSkinColor>(this));
    if (!customAvatar)
        m_effects.push_back(std::make_unique<CVxARSceneEffectCustomAvatar>(this));
}

void CVxARSceneDescription::addEffect(std::unique_ptr<CVxARSceneEffect> effect)
{
    if (const char* warning = arSceneSingletonWarning(effect->kind)) {
        // The first effect of such a kind wins; a later one is destroyed on return and its name is
        // not registered.
        const bool held = std::any_of(
            m_effects.begin(), m_effects.end(), [&effect](const auto& other) { return other->kind == effect->kind; });
        if (held) {
            CVxMessageLogger().warning("%s", warning);
            return;
        }
    }
    // The plain pointer is taken before the move, which leaves effect null.
    const CVxARSceneEffect* added = effect.get();
    m_effects.push_back(std::move(effect));
    if (added->name.isEmpty())
        return;
    // emplace keeps the existing entry, so a repeated name still finds the first effect. The
    // second stays in the list and is only out of reach by name.
    if (!m_effectsByName.emplace(added->name, added).second)
        CVxMessageLogger().warning() << "AR scene: more than one effect has the name: " << added->name;
}

void CVxARSceneDescription::addAudio(std::unique_ptr<CVxARSceneAudio> audio)
{
    const CVxARSceneAudio* added = audio.get();
    m_audios.push_back(std::move(audio));
    if (added->name.isEmpty())
        return;
    // As with effects, the first audio keeps the name and a later one remains in the list.
    if (!m_audiosByName.emplace(added->name, added).second)
        CVxMessageLogger().warning() << "AR scene: more than one audio has the name: " << added->name;
}

// Null for an unknown name. The pointer belongs to the description and must not be used after it
// is gone.
const CVxARSceneEffect* CVxARSceneDescription::findEffect(const CVxString& name) const
{
    const auto found = m_effectsByName.find(name);
    return found == m_effectsByName.end() ? nullptr : found->second;
}

const CVxARSceneAudio* CVxARSceneDescription::findAudio(const CVxString& name) const
{
    const auto found = m_audiosByName.find(name);
    return found == m_audiosByName.end() ? nullptr : found->second;
}

// Combines the detector flags of the face action events with OR, so repeated actions add nothing
// and a scene without such events gives 0. It is worked out anew on each call.
std::uint64_t CVxARSceneDescription::requiredFaceActionFlags() const
{
    std::uint64_t flags = 0;
    for (const auto& event : m_events) {
        if (const auto* action = dynamic_cast<const CVxARSceneFaceActionEventDesc*>(event.get()))
            flags |= m_registry->faceActionDetectorFlag(action->actType);
    }
    return flags;
}

std::uint64_t CVxARSceneDescription::requiredGestureFlags() const
{
    std::uint64_t flags = 0;
    for (const auto& event : m_events) {
        // Gestures take two steps where face actions take one: the registry first turns the
        // gesture type into a detector index, and then that index into the flag.
        if (const auto* gesture = dynamic_cast<const CVxARSceneGestureEventDesc*>(event.get()))
            flags |= m_registry->gestureDetectorFlag(m_registry->gestureDetectorIndex(gesture->gestureType));
    }
    return flags;
}
