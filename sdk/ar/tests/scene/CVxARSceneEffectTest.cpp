/*
 * Checks how the XML elements of a scene description become typed sub-effects. A test hands
 * element text to Load(), finds a sub-effect by its name attribute with Effect<T>() or
 * findEffect(), and compares its fields with what the attributes said. Many cases are malformed on
 * purpose and pin down the fallback value and, for some attributes, the exact log text fetched by
 * TakeLogged(). Sub-effects are reached by plain pointers into the description, so it must outlive
 * their use, either as a local or in the fixture's m_description.
 */
#include "ARSceneTest.h"
#include "CVxARSceneBuiltinEffects.h"
#include "CVxARSceneEffect2D.h"
#include "CVxARSceneEffect3D.h"
#include "CVxARSceneEffectParticle.h"
#include "CVxARSceneSourceEffects.h"

namespace {

class CVxARSceneEffectTest : public ARSceneTest {
protected:
    // The one 3D sub-effect of an "effect3D" element with the attributes, named "e".
    const CVxARSceneEffect3D* Effect3D(const std::string& attributes, const std::string& children = "")
    {
        // Assigning here destroys the description of the previous call, so a pointer returned
        // earlier is no longer valid. Tests therefore finish with one sub-effect before they ask
        // for the next.
        m_description = Load("<effect3D name='e' source='s.xml' " + attributes + ">" + children + "</effect3D>");
        return Effect<CVxARSceneEffect3D>(*m_description, "e");
    }

private:
    std::unique_ptr<CVxARSceneDescription> m_description;
};

} // namespace

TEST_F(CVxARSceneEffectTest, CommonAttributes)
{
    // Covers three spellings of true at once: "yes", "1" and "true". Element b leaves these
    // attributes out and shows that they are false by default.
    const auto description = Load("<effect2D name='a' source='a.xml' disable='yes' inplace='1' regional='true' "
                                  "regionalFeatherWidth='-2' regions='0.5,,x,2'/>"
                                  "<effect2D name='b' source='b.xml' regionalFeatherWidth='1.5'/>");
    const auto* a = Effect<CVxARSceneEffect2D>(*description, "a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->disable && a->inplace && a->regional);
    // A negative width is raised to 0.
    EXPECT_EQ(a->regionalFeatherWidth, 0.0f);
    // From "0.5,,x,2" the empty piece is skipped while the unreadable "x" counts as 0, so four
    // pieces give three numbers.
    EXPECT_EQ(a->regions, (std::vector<float> { 0.5f, 0.0f, 2.0f }));
    const auto* b = Effect<CVxARSceneEffect2D>(*description, "b");
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->disable || b->inplace || b->regional);
    EXPECT_EQ(b->regionalFeatherWidth, 1.5f);
}

// An empty source counts as none, and child elements do not make up for it. The particle f stays
// because a source for one rotation is enough.
TEST_F(CVxARSceneEffectTest, SubEffectsWithoutASourceAreDropped)
{
    const auto description = Load("<effect2D name='a'/><effect3D name='b' source=''/><distortion name='c'/>"
                                  "<faceMeshExternal name='d'><child/></faceMeshExternal><particle name='e'/>"
                                  "<particle name='f' source_180='p.xml'/>");
    for (const char* dropped : { "a", "b", "c", "d", "e" })
        EXPECT_FALSE(description->findEffect(CVxString(dropped))) << dropped;
    const auto* particle = Effect<CVxARSceneEffectParticle>(*description, "f");
    ASSERT_TRUE(particle);
    // The key counts quarter turns: source_180 is stored under 180 / 90 = 2.
    EXPECT_EQ(particle->sources, (std::map<std::int32_t, CVxString> { { 2, CVxString("p.xml") } }));
    // Only the lookup by name fails for the five dropped elements; effects() still has an entry
    // for each of the six.
    EXPECT_EQ(description->effects().size(), 6u);
    EXPECT_EQ(TakeLogged(), "");
}

// Without the attribute the target is 0 for effect3D, particle, distortion and faceMeshExternal,
// but -1 for effect2D and makeup. Names are case-sensitive: "HumanFace" gives -1. State per target
// needs a target, so type -1 always yields false in this table.
TEST_F(CVxARSceneEffectTest, TargetsAndPerTargetState)
{
    struct SCase {
        const char* element;
        std::int32_t targetObjectType;
        bool perTarget;
    };
    // For effect3D on a face, perFaceStateControl wins over perTargetStateControl when it has a
    // value: "true" beats "false", while an empty text lets the other decide. For a hand,
    // perFaceStateControl on its own has no effect.
    const SCase cases[] = {
        { "<effect2D name='e' source='a' perTargetStateControl='1'/>", -1, false },
        { "<effect2D name='e' source='a' targetObjectType='humanHand' perTargetStateControl='1'/>", 1, true },
        { "<effect2D name='e' source='a' targetObjectType='HumanFace' perTargetStateControl='1'/>", -1, false },
        { "<effect3D name='e' source='a'/>", 0, false },
        { "<effect3D name='e' source='a' perFaceStateControl='true' perTargetStateControl='false'/>", 0, true },
        { "<effect3D name='e' source='a' perFaceStateControl='' perTargetStateControl='true'/>", 0, true },
        { "<effect3D name='e' source='a' targetObjectType='humanHand' perFaceStateControl='true'/>", 1, false },
        { "<effect3D name='e' source='a' targetObjectType='undefined' perTargetStateControl='1'/>", -1, false },
        { "<effect3D name='e' source='a' targetObjectType='animalFace' perTargetStateControl='1'/>", 2, true },
        { "<particle name='e' source='a' targetObjectType='humanHand'/>", 1, false },
        { "<particle name='e' source='a'/>", 0, false },
        { "<distortion name='e' source='a' perTargetStateControl='yes'/>", 0, true },
        { "<faceMeshExternal name='e' source='a'/>", 0, false },
        { "<makeup name='e' perTargetStateControl='1'/>", -1, false },
    };
    for (const SCase& c : cases) {
        const auto description = Load(c.element);
        const CVxARSceneEffect* effect = description->findEffect(CVxString("e"));
        ASSERT_TRUE(effect) << c.element;
        EXPECT_EQ(effect->targetObjectType(), c.targetObjectType) << c.element;
        EXPECT_EQ(effect->isPerTargetStateControl(), c.perTarget) << c.element;
    }
}

TEST_F(CVxARSceneEffectTest, A3DSubEffectHasItsDefaults)
{
    const CVxARSceneEffect3D* effect = Effect3D("");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->source, CVxString("s.xml"));
    EXPECT_EQ(effect->targetCameraNearPlane, 1.0f);
    EXPECT_EQ(effect->targetCameraFarPlane, 10000.0f);
    EXPECT_EQ(effect->poseRotFactor.x, 1.0f);
    EXPECT_EQ(effect->poseRotFactor.z, 1.0f);
    // -1 means no landmark; 0 could not, as it is a valid id.
    EXPECT_EQ(effect->bindLandmarkId, -1);
    EXPECT_EQ(effect->alignmentTriangle, (std::array<std::int32_t, 3> { -1, -1, -1 }));
    EXPECT_FALSE(
        effect->hasAlignmentTriangle || effect->fakeFace || effect->noPoseRot || effect->perTargetStateControl);
    EXPECT_TRUE(effect->animations.empty());
}

// Exactly three numbers are needed once empty pieces are removed: "1,,2,3" passes as 1, 2, 3,
// while two or four numbers are logged and leave the default 1, 1, 1. Pieces that are not numbers
// become 0 without a message. noPoseRot overrides any factor with zeros.
TEST_F(CVxARSceneEffectTest, PoseAndCameraAttributes)
{
    struct SCase {
        const char* attributes;
        float x, y, z;
        const char* logged;
    };
    const SCase cases[] = {
        { "noPoseRot='true' poseRotFactor='2,2,2'", 0, 0, 0, "" },
        { "poseRotFactor='1,2'", 1, 1, 1, "Invalid poseRotFactor value: 1,2\n" },
        { "poseRotFactor='1,2,3,4'", 1, 1, 1, "Invalid poseRotFactor value: 1,2,3,4\n" },
        { "poseRotFactor='1,,2,3'", 1, 2, 3, "" },
        { "poseRotFactor='a,0.5,b'", 0, 0.5f, 0, "" },
    };
    for (const SCase& c : cases) {
        const CVxARSceneEffect3D* effect = Effect3D(c.attributes);
        ASSERT_TRUE(effect) << c.attributes;
        EXPECT_EQ(effect->poseRotFactor.x, c.x) << c.attributes;
        EXPECT_EQ(effect->poseRotFactor.y, c.y) << c.attributes;
        EXPECT_EQ(effect->poseRotFactor.z, c.z) << c.attributes;
        // Fetched in every pass, so each row is compared with its own messages only.
        EXPECT_EQ(TakeLogged(), c.logged) << c.attributes;
    }
    const CVxARSceneEffect3D* planes
        = Effect3D("targetCameraNearPlane='0.5' targetCameraFarPlane='x' animation='a:b:c::d:e'");
    ASSERT_TRUE(planes);
    EXPECT_EQ(planes->targetCameraNearPlane, 0.5f);
    // An unreadable number gives 0 here, not the default of 10000.
    EXPECT_EQ(planes->targetCameraFarPlane, 0.0f);
    // Names are paired in order after empty pieces are dropped: "a:b:c::d:e" becomes a, b, c, d,
    // e, which makes (a, b) and (c, d); the e has no partner and is left out.
    const std::vector<std::pair<CVxString, CVxString>> animations
        = { { CVxString("a"), CVxString("b") }, { CVxString("c"), CVxString("d") } };
    EXPECT_EQ(planes->animations, animations);

    const CVxARSceneEffect3D* fake = Effect3D("fakeFace='1' fakeFaceTexture='t.png' mouthClosedFakeFaceTexture='m.png' "
                                              "fakefaceMaterial='f.json'");
    ASSERT_TRUE(fake);
    EXPECT_EQ(fake->fakeFaceTexture, CVxString("t.png"));
    EXPECT_EQ(fake->mouthClosedFakeFaceTexture, CVxString("m.png"));
    EXPECT_EQ(fake->fakefaceMaterial, CVxString("f.json"));
    // Without fakeFace the texture attribute is ignored, so the field stays empty.
    const CVxARSceneEffect3D* real = Effect3D("fakeFaceTexture='t.png'");
    ASSERT_TRUE(real);
    EXPECT_TRUE(real->fakeFaceTexture.isEmpty());
}

// The target sets the valid range: 0 to 105 for a face, 0 to 2 for a hand and no id at all for an
// animal face. One bad id rejects the whole triangle. A bindLandmarkId of -1 is accepted silently
// as "none", but -2 is logged.
TEST_F(CVxARSceneEffectTest, LandmarkIdsAreCheckedAgainstTheTarget)
{
    struct SCase {
        const char* attributes;
        bool hasTriangle;
        std::int32_t bound;
        const char* logged;
    };
    const SCase cases[] = {
        { "alignmentTriangleIds='0,1,105' bindLandmarkId='105'", true, 105, "" },
        { "alignmentTriangleIds='0,1,106' bindLandmarkId='106'", false, -1,
            "Invalid bindTriangleIds value: 0,1,106\nInvalid bindLandmarkId value: 106\n" },
        { "alignmentTriangleIds='0,1' bindLandmarkId='-2'", false, -1,
            "Invalid bindTriangleIds value: 0,1\nInvalid bindLandmarkId value: -2\n" },
        { "alignmentTriangleIds='2,,1,0,77'", true, -1, "" },
        { "targetObjectType='humanHand' alignmentTriangleIds='0,1,2' bindLandmarkId='2'", true, 2, "" },
        { "targetObjectType='humanHand' alignmentTriangleIds='0,1,3' bindLandmarkId='3'", false, -1,
            "Invalid bindTriangleIds value: 0,1,3\nInvalid bindLandmarkId value: 3\n" },
        { "targetObjectType='animalFace' alignmentTriangleIds='0,0,0' bindLandmarkId='0'", false, -1,
            "Invalid bindTriangleIds value: 0,0,0\nInvalid bindLandmarkId value: 0\n" },
        { "targetObjectType='animalFace' bindLandmarkId='-1'", false, -1, "" },
    };
    for (const SCase& c : cases) {
        const CVxARSceneEffect3D* effect = Effect3D(c.attributes);
        ASSERT_TRUE(effect) << c.attributes;
        EXPECT_EQ(effect->hasAlignmentTriangle, c.hasTriangle) << c.attributes;
        // A rejected triangle must leave the -1 defaults in place and not the ids read before the
        // bad one.
        EXPECT_EQ(effect->alignmentTriangle[0] != -1, c.hasTriangle) << c.attributes;
        EXPECT_EQ(effect->bindLandmarkId, c.bound) << c.attributes;
        EXPECT_EQ(TakeLogged(), c.logged) << c.attributes;
    }
    // The order of the ids is kept, not sorted. Only the first three count, which is why
    // "2,,1,0,77" passes above although 77 is a fourth.
    const CVxARSceneEffect3D* order = Effect3D("alignmentTriangleIds='2,,1,0'");
    ASSERT_TRUE(order);
    EXPECT_EQ(order->alignmentTriangle, (std::array<std::int32_t, 3> { 2, 1, 0 }));
}

// The files are made before the description is loaded, since loading reads them. outside.json has
// valid content but lies above the scene's folder, so only its place can be the reason for leaving
// it out.
TEST_F(CVxARSceneEffectTest, MaterialFilesAreReadFromTheScenesFolder)
{
    files.Write("scene/mats/skin.json", R"({"materials": [{"index": 1}, {"index": 2}]})");
    files.Write("scene/empty.json", R"({"materials": []})");
    files.Write("outside.json", R"({"materials": [{"index": 1}]})");
    const CVxARSceneEffect3D* effect = Effect3D("",
        "<materialTable><material id='models/head.skin.fbx' source='mats\\skin.json'/>"
        "<material id='models/head.skin.fbx' source='empty.json'/><material id='eyes' source='empty.json'/>"
        "<material id='up' source='../outside.json'/><material id='gone' source='missing.json'/>"
        "<other id='x' source='mats/skin.json'/></materialTable><materialTable><material id='again' "
        "source='mats/skin.json'/></materialTable>");
    ASSERT_TRUE(effect);
    // The distinct ids are the head, eyes, up, gone and again. The second entry for the head does
    // not replace the first, and the "other" element is not counted.
    EXPECT_EQ(effect->materialTable.size(), 5u);
    EXPECT_EQ(effect->materialTable.at(CVxString("models/head.skin.fbx")).source, CVxString("mats\\skin.json"));
    // Only the head and "again" have a file that could be used: the one for eyes lists no
    // materials, the one for up is outside the folder, and the one for gone is missing.
    ASSERT_EQ(effect->materials.size(), 2u);
    // The key is the id without its folder and last extension: "models/head.skin.fbx" becomes
    // "head.skin".
    const CVxMaterialInfoFile& skin = *effect->materials.at(CVxString("head.skin"));
    EXPECT_EQ(skin.materials().size(), 2u);
    // The table keeps the source with its backslash as written, but the file is found through a
    // path with forward slashes.
    EXPECT_EQ(skin.path(), files.Path("scene/mats/skin.json"));
    EXPECT_TRUE(effect->materials.count(CVxString("again")));
    TakeLogged();
}

TEST_F(CVxARSceneEffectTest, ParticleSourcesAndEmitters)
{
    const auto description = Load("<particle name='p' particleType='mouth' source='0.xml' source_90='90.xml' "
                                  "source_270='270.xml'><emitter name='a' enabled='yes' rateGain='-3' progress='0.5' "
                                  "threshold='-1' type='actDec' place='right'/><emitter enabled='1'/>"
                                  "<emitter name='b' type='actdec' place='Left'/><emitter name='c' type='actInc' "
                                  "place='left'><ignored/></emitter></particle>"
                                  "<particle name='q' particleType='Eye' source='q.xml'/>"
                                  "<particle name='r' particleType='eye' source='r.xml'/>");
    const auto* particle = Effect<CVxARSceneEffectParticle>(*description, "p");
    ASSERT_TRUE(particle);
    EXPECT_EQ(particle->particleType, 2);
    // The plain source has key 0, and the others their angle divided by 90: 90 gives 1 and 270
    // gives 3.
    const std::map<std::int32_t, CVxString> sources
        = { { 0, CVxString("0.xml") }, { 1, CVxString("90.xml") }, { 3, CVxString("270.xml") } };
    EXPECT_EQ(particle->sources, sources);
    // Four emitter elements give three entries, because the one without a name is dropped; b
    // therefore has index 1.
    ASSERT_EQ(particle->emitters.size(), 3u);
    const SVxARSceneEmitterControl& a = particle->emitters[0];
    EXPECT_TRUE(a.enabled);
    // A negative rateGain is raised to 0, as is the negative threshold below.
    EXPECT_EQ(a.rateGain, 0.0f);
    EXPECT_EQ(a.progress, 0.5f);
    EXPECT_EQ(a.threshold, 0.0f);
    EXPECT_EQ(a.type, 2);
    EXPECT_EQ(a.place, 2);
    const SVxARSceneEmitterControl& b = particle->emitters[1];
    EXPECT_FALSE(b.enabled);
    // Type and place match by exact case: "actdec" and "Left" give 0, where "actDec" gives 2 and
    // "left" gives 1.
    EXPECT_EQ(b.type, 0);
    EXPECT_EQ(b.place, 0);
    EXPECT_EQ(particle->emitters[2].type, 1);
    EXPECT_EQ(particle->emitters[2].place, 1);
    // "Eye" with a capital is not recognised and gives 0; "eye" gives 1.
    EXPECT_EQ(Effect<CVxARSceneEffectParticle>(*description, "q")->particleType, 0);
    EXPECT_EQ(Effect<CVxARSceneEffectParticle>(*description, "r")->particleType, 1);
}

// Builds the sub-effects directly instead of through Load(), so these values come from the types'
// own defaults and no description is set as owner.
TEST_F(CVxARSceneEffectTest, StandAloneDefaultsHaveNoOwner)
{
    const CVxARSceneEffectSkinColor skinColor;
    EXPECT_EQ(skinColor.owner, nullptr);
    EXPECT_TRUE(skinColor.flag);
    EXPECT_TRUE(skinColor.source.isEmpty());
    EXPECT_EQ(CVxARSceneEffectMakeup().kind, EVxARSceneEffectKind::Makeup);
    EXPECT_EQ(CVxARSceneEffectCustomAvatar().targetObjectType(), -1);
}
