/*
 * Checks how a scene file becomes a description: which sub-effects it holds and in what order, how
 * attribute text turns into values, and what is logged when something is dropped. Load wraps the
 * given elements and attributes in an arscene element, while LoadDocument takes the document as it
 * stands. The log is emptied whenever it is taken, so a test that compares it sees only the
 * messages since the last look. Loading gives a description object even for a missing or broken
 * file; such a description is empty, and the log is the only sign of the failure.
 */
#include "ARSceneTest.h"
#include "CVxARSceneEffect2D.h"
#include "CVxARSceneEffect3D.h"

#include <cstring>

namespace {

using EKind = EVxARSceneEffectKind;

class CVxARSceneDescriptionTest : public ARSceneTest { };

// Keeps the order of the list, which is part of what the tests compare.
std::vector<EKind> kindsOf(const CVxARSceneDescription& description)
{
    std::vector<EKind> kinds;
    for (const auto& effect : description.effects())
        kinds.push_back(effect->kind);
    return kinds;
}

// Compares a float exactly. Unlike a comparison with a tolerance, this also tells 0 from -0, whose
// sign bit is set.
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void expectVector(const CVxVector3D& actual, float x, float y, float z, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, x) << what;
    EXPECT_FLOAT_EQ(actual.y, y) << what;
    EXPECT_FLOAT_EQ(actual.z, z) << what;
}

} // namespace

TEST_F(CVxARSceneDescriptionTest, AnEmptySceneHoldsTheDefaultSubEffectsInOrder)
{
    const auto description = LoadDocument("<?xml version='1.0'?><first><arscene/></first>");
    // The first element is skipped whole, so nothing of its content is parsed: the file holds no scene.
    EXPECT_TRUE(description->effects().empty());
    // Taking the log here also empties it, so the check at the end of the test covers the second
    // document alone.
    EXPECT_NE(TakeLogged().find("scene.arscene has no arscene element"), std::string::npos);

    const auto empty = LoadDocument("<?xml version='1.0'?><!-- a scene --><arscene/>");
    EXPECT_EQ(empty->folder(), files.Path("scene"));
    ASSERT_EQ(kindsOf(*empty),
        (std::vector<EKind> {
            EKind::SkinColor, EKind::Makeup, EKind::FaceMeshInt, EKind::ShapeBeautification, EKind::CustomAvatar }));
    // The defaults have no name and so cannot be found by one, but each of them points back to the
    // description that holds it.
    for (const auto& effect : empty->effects()) {
        EXPECT_TRUE(effect->name.isEmpty());
        EXPECT_EQ(effect->owner, empty.get());
    }
    EXPECT_FALSE(empty->faceDetection() || empty->handDetection() || empty->avatar() || empty->faceActionDetection()
        || empty->handActionDetection());
    EXPECT_EQ(empty->maxFaces(), 0);
    EXPECT_EQ(empty->maxHands(), 0);
    expectVector(empty->noseTip(), 0, 0, 0, "noseTip");
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxARSceneDescriptionTest, SubEffectsOfTheFileStayBetweenTheDefaults)
{
    // Skin colour, internal face mesh and shape beautification are absent from this file, so their
    // defaults go in front of its own entries. The makeup and avatar given here replace the
    // defaults of those kinds and keep their place in the file, and the unknown element is passed
    // over.
    const auto description = Load("<effect2D name='a' source='a.xml'/><makeup name='m'/><unknown source='x'/>"
                                  "<faceMeshExternal source='f.xml'/><customAvatar/>");
    EXPECT_EQ(kindsOf(*description),
        (std::vector<EKind> { EKind::SkinColor, EKind::FaceMeshInt, EKind::ShapeBeautification, EKind::Effect2D,
            EKind::Makeup, EKind::FaceMeshExt, EKind::CustomAvatar }));
    EXPECT_EQ(description->findEffect(CVxString("m")), description->effects()[4].get());
}

TEST_F(CVxARSceneDescriptionTest, BooleansAndLimits)
{
    struct SCase {
        const char* value;
        bool expected;
    };
    // True is the word true in any case, yes, or a whole number other than 0, negative ones
    // included. The word on, an empty value and 1.5 all count as false.
    const SCase cases[] = { { "TRUE", true }, { "True", true }, { "yes", true }, { "2", true }, { "-1", true },
        { "0", false }, { "on", false }, { "", false }, { "false", false }, { "1.5", false } };
    for (const SCase& c : cases) {
        const std::string value = c.value;
        // One value goes into all five attributes, so each load checks that they share the same
        // reading.
        const auto description = Load("",
            "faceDetection='" + value + "' handDetection='" + value + "' avatar='" + value + "' faceActionDetection='"
                + value + "' handActionDetection='" + value + "'");
        EXPECT_EQ(description->faceDetection(), c.expected) << c.value;
        EXPECT_EQ(description->handDetection(), c.expected) << c.value;
        EXPECT_EQ(description->avatar(), c.expected) << c.value;
        EXPECT_EQ(description->faceActionDetection(), c.expected) << c.value;
        EXPECT_EQ(description->handActionDetection(), c.expected) << c.value;
    }
    // The limits are kept as written, without a range: 300 and -2 come back unchanged, and whoever
    // uses them has to cope with such values. Text that is not a number gives 0.
    const auto limits = Load("", "maxFaces='300' maxHands='-2'");
    EXPECT_EQ(limits->maxFaces(), 300);
    EXPECT_EQ(limits->maxHands(), -2);
    EXPECT_EQ(Load("", "maxFaces='x' maxHands='99999999999'")->maxFaces(), 0);
}

TEST_F(CVxARSceneDescriptionTest, ReferencePointsNeedFaceDetection)
{
    const auto defaults = Load("", "faceDetection='1'");
    // With face detection on, a point that the file leaves out gets a built-in position. It is
    // compared bit by bit, so even the smallest change to a default shows.
    EXPECT_EQ(bitsOf(defaults->noseTip().x), 0u);
    EXPECT_EQ(bitsOf(defaults->noseTip().y), 0x410C2F25u);
    EXPECT_EQ(bitsOf(defaults->noseTip().z), 0x427549A0u);

    // Empty parts are skipped, parts that are not numbers count as 0, missing ones are 0 and those
    // after the third are ignored. So -1,,-2,-3,9 gives (-1, -2, -3) and x,1 gives (0, 1, 0).
    const auto face = Load("",
        "faceDetection='true' leftInnerEyeCorner='1,2,3' leftOuterEyeCorner='3,4' "
        "rightInnerEyeCorner='-1,,-2,-3,9' rightOuterEyeCorner='x,1' noseTip='0,1,2'");
    // An eye's centre is the mean of its two corners: (1, 2, 3) and (3, 4, 0) give (2, 3, 1.5).
    expectVector(face->leftEyeCenter(), 2, 3, 1.5f, "left centre");
    expectVector(face->rightInnerEyeCorner(), -1, -2, -3, "right inner");
    expectVector(face->rightOuterEyeCorner(), 0, 1, 0, "right outer");
    expectVector(face->rightEyeCenter(), -0.5f, -0.5f, -1.5f, "right centre");
    expectVector(face->noseTip(), 0, 1, 2, "noseTip");

    // Without face detection neither the file's points nor the built-in ones are used, and
    // everything stays 0.
    const auto noFace = Load("", "faceDetection='no' leftInnerEyeCorner='1,2,3' noseTip='4,5,6'");
    expectVector(noFace->leftInnerEyeCorner(), 0, 0, 0, "left inner");
    expectVector(noFace->leftEyeCenter(), 0, 0, 0, "left centre");
    expectVector(noFace->noseTip(), 0, 0, 0, "noseTip");
}

TEST_F(CVxARSceneDescriptionTest, SingletonKindsAndNamesAreKeptOnce)
{
    // A second entry of a singleton kind is dropped with a message, so the first makeup stays and
    // second cannot be found. Effects that merely share a name are both kept, and only the lookup
    // by name is limited to the first.
    const auto description = Load("<makeup name='first'/><makeup name='second'/>"
                                  "<effect2D name='twin' source='a.xml'/><effect2D name='twin' source='b.xml'/>"
                                  "<shapeBeautification/><shapeBeautification/><faceMeshInternal/><faceMeshInternal/>"
                                  "<customAvatar/><customAvatar/>");
    EXPECT_EQ(TakeLogged(),
        "Found more than one makeup effect!\n"
        "AR scene: more than one effect has the name: twin\n"
        "Found more than one shape beautification effect!\n"
        "Found more than one face mesh internal effect!\n"
        "Found more than one custom avatar effect!\n");
    // Every singleton kind but skin colour is in the file, so that is the only default added and
    // the rest follow the order of the file.
    EXPECT_EQ(kindsOf(*description),
        (std::vector<EKind> { EKind::SkinColor, EKind::Makeup, EKind::Effect2D, EKind::Effect2D,
            EKind::ShapeBeautification, EKind::FaceMeshInt, EKind::CustomAvatar }));
    EXPECT_EQ(description->effects()[1]->name, CVxString("first"));
    EXPECT_EQ(description->findEffect(CVxString("second")), nullptr);
    const auto* twin = Effect<CVxARSceneEffect2D>(*description, "twin");
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->source, CVxString("a.xml"));
}

TEST_F(CVxARSceneDescriptionTest, SoundsAndMusic)
{
    const auto description = Load("<sound name='a' source='a.wav'><ignored/></sound><sound name='silent'/>"
                                  "<music name='m' source='m.mp3'/><sound name='a' source='again.wav'/>"
                                  "<sound source='nameless.wav'/>");
    EXPECT_EQ(TakeLogged(), "AR scene: more than one audio has the name: a\n");
    // Of the five elements only silent is dropped, as it has no source. The second a stays in the
    // list although its name finds the first one, and the nameless sound is kept at index 3.
    ASSERT_EQ(description->audios().size(), 4u);
    EXPECT_EQ(description->audios()[1]->kind, CVxARSceneAudio::Music);
    EXPECT_EQ(description->findAudio(CVxString("a"))->source, CVxString("a.wav"));
    EXPECT_EQ(description->findAudio(CVxString("silent")), nullptr);
    EXPECT_EQ(description->audios()[3]->source, CVxString("nameless.wav"));
}

TEST_F(CVxARSceneDescriptionTest, AnUnreadableFileGivesAnEmptyDescription)
{
    const CVxString missing = files.Path("missing.arscene");
    const auto description = CVxARSceneDescription::load(&registry, missing);
    // Callers get an object and not null, so they can go on with a scene that holds nothing.
    ASSERT_TRUE(description);
    EXPECT_TRUE(description->effects().empty());
    EXPECT_TRUE(description->folder().isEmpty());
    // The reason after "due to" comes from the system and may differ between platforms, so the
    // comparison stops before it.
    EXPECT_NE(TakeLogged().find("Failed to open AR scene description file " + missing.toStdString() + " due to "),
        std::string::npos);
}

// Ten entities, each ten of the one before: "lol" a billion times over.
std::string billionLaughs()
{
    std::string document = "<?xml version='1.0'?>\n<!DOCTYPE arscene [\n<!ENTITY l0 'lol'>\n";
    // Level 1 stands for ten times lol and each level multiplies that by ten, so l9 would grow to
    // 10^9 copies, about three billion characters, from a document of less than a kilobyte.
    for (int level = 1; level < 10; ++level) {
        document += "<!ENTITY l" + std::to_string(level) + " '";
        for (int i = 0; i < 10; ++i)
            document += "&l" + std::to_string(level - 1) + ";";
        document += "'>\n";
    }
    // The entity has to be used, not just declared: the attribute of the event is what makes the
    // parser expand it.
    return document + "]>\n<arscene><eventTable><event name='&l9;'/></eventTable></arscene>\n";
}

// A document that is not whole is not half a scene: nothing of it is kept, and the log says why.
TEST_F(CVxARSceneDescriptionTest, DocumentsThatAreNotWellFormedAreRefused)
{
    std::string events;
    // Four events make the text long enough for the cut below to fall in the middle of one. The
    // document has 364 characters, so half of it ends at 182, inside the trigger of the second
    // event, when one sub-effect and one event have already been read in full.
    for (int i = 0; i < 4; ++i)
        events += "<event name='e" + std::to_string(i) + "' type='timer'><trigger name='t' source='a'/></event>";
    const std::string whole
        = "<arscene maxFaces='2'><effect2D name='a' source='a.xml'/><eventTable>" + events + "</eventTable></arscene>";
    // Shows that the same document loads when it is intact, so the empty results below come from
    // the damage alone.
    ASSERT_EQ(LoadDocument(whole)->events().size(), 4u) << "whole, it is read";
    TakeLogged();
    struct SCase {
        const char* what;
        std::string document;
        const char* fault;
    };
    // The binary and UTF-16 texts contain null bytes and are given with their lengths, 13 and 22;
    // without them the strings would end at the first null. Where the fault stops at "is not well
    // formed: ", the rest of the parser's message is left open.
    const SCase cases[] = {
        { "empty", "", "is not well formed: Premature end of document." },
        { "binary", std::string("\x01\x02\xff\xfe\x00garbage\x80", 13), "is not well formed: " },
        { "UTF-16", std::string("\xff\xfe<\0a\0r\0s\0c\0e\0n\0e\0/\0>\0", 22), "is not well formed: " },
        { "cut in half", whole.substr(0, whole.size() / 2), "is not well formed: Premature end of document." },
        { "with content after its root", whole + "<arscene/>", "is not well formed: " },
        { "billion laughs", billionLaughs(), "is not well formed: Entity expansion exceeds the limit." },
    };
    // The fault can show up late, as with the content after the root, where a complete scene has
    // been read by then. Everything has to be taken back, including the limits and the folder.
    for (const SCase& c : cases) {
        const auto description = LoadDocument(c.document);
        EXPECT_TRUE(description->effects().empty()) << c.what;
        EXPECT_TRUE(description->events().empty()) << c.what;
        EXPECT_EQ(description->maxFaces(), 0) << c.what;
        EXPECT_TRUE(description->folder().isEmpty()) << c.what;
        const std::string log = TakeLogged();
        EXPECT_NE(log.find("AR scene description " + files.Path("scene/scene.arscene").toStdString() + " " + c.fault),
            std::string::npos)
            << c.what << ":\n"
            << log;
        EXPECT_NE(log.find("(line "), std::string::npos) << c.what;
    }
}

TEST_F(CVxARSceneDescriptionTest, AccurateFaceMatchingComesFromThe3DSubEffects)
{
    // The attribute on a 2D sub-effect has no influence, while one 3D sub-effect that sets it is
    // enough for the whole scene.
    EXPECT_FALSE(
        Load("<effect3D source='s.xml'/><effect2D source='a.xml' accurateFaceMatching='1'/>")->accurateFaceMatching());
    EXPECT_TRUE(Load("<effect3D source='s.xml'/><effect3D source='t.xml' accurateFaceMatching='yes'/>")
                    ->accurateFaceMatching());
    // A dropped effect counts for nothing.
    EXPECT_FALSE(Load("<effect3D accurateFaceMatching='yes'/>")->accurateFaceMatching());
}

TEST_F(CVxARSceneDescriptionTest, TheRegistrySharesDescriptionsByPath)
{
    const CVxString path = files.Write("shared.arscene", "<arscene/>");
    std::unique_ptr<CVxARSceneDescription> loaded = CVxARSceneDescription::load(&registry, path);
    // Keeps the address for the comparisons below, because add is handed the owning pointer
    // itself.
    const CVxARSceneDescription* description = loaded.get();
    // Registering counts as the first use and acquire adds a second, so it takes two puts until
    // the path is gone. With one put fewer, acquire would still find the description.
    ASSERT_TRUE(registry.descriptions().add(path, loaded));
    EXPECT_EQ(registry.descriptions().acquire(path), description);
    registry.descriptions().put(description);
    registry.descriptions().put(description);
    EXPECT_EQ(registry.descriptions().acquire(path), nullptr);
}
