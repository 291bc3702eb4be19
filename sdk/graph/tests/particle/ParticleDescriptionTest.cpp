/*
 * Reads particle system descriptions from short XML texts and checks the structures that come out,
 * without creating an effect or drawing. ReadEmitter takes the attributes and child elements of
 * one emitter, Read a whole document, and both return a system that owns its emitters. Bad input
 * is not an error to the caller: a value falls back or is clamped, or its element is dropped, and
 * several of these faults leave a message that the tests look for with TakeLogged after the read.
 * The baking of animation keys into tables is also checked on animations built by hand.
 */
#include "NumericLocale.h"
#include "ParticleTest.h"

#include <cmath>

namespace {

class ParticleDescriptionTest : public ParticleTest { };

// The pointer to a member lets a single loop check a different field of the emitter in each row.
struct SFloatCase {
    const char* attributes;
    float SVxParticleEmitterDesc::*field;
    float expected;
};

TEST_F(ParticleDescriptionTest, EmitterNumbersTakeTheirDefaultsUnitsAndClamps)
{
    // Life spans turn from milliseconds into seconds and angles from degrees into radians. A
    // negative life is kept only beside a maximumEmitted, so -5 gives -0.005 with one and 1000
    // without. Variations stop at 0, an empty attribute counts as a missing one, and a number that
    // is not finite as a float, such as 1e60, reads as 0.
    const SFloatCase cases[] = {
        { "", &SVxParticleEmitterDesc::lifeSpan, 1.0f },
        { "lifeSpan=\"2500\"", &SVxParticleEmitterDesc::lifeSpan, 2.5f },
        { "lifeSpan=\"-5\" maximumEmitted=\"50\"", &SVxParticleEmitterDesc::lifeSpan, -0.005f },
        { "lifeSpan=\"-5\"", &SVxParticleEmitterDesc::lifeSpan, 1000.0f },
        { "lifeSpanVariation=\"-300\"", &SVxParticleEmitterDesc::lifeSpanVariation, 0.0f },
        { "", &SVxParticleEmitterDesc::size, 16.0f },
        { "size=\"\"", &SVxParticleEmitterDesc::size, 16.0f },
        { "size=\"2.5\"", &SVxParticleEmitterDesc::size, 2.5f },
        { "sizeVariation=\"-1\"", &SVxParticleEmitterDesc::sizeVariation, 0.0f },
        { "", &SVxParticleEmitterDesc::endSize, -1.0f },
        { "endSize=\"-3\"", &SVxParticleEmitterDesc::endSize, -3.0f },
        { "offsetX=\"nan\"", &SVxParticleEmitterDesc::offsetX, 0.0f },
        { "offsetX=\"1e60\"", &SVxParticleEmitterDesc::offsetX, 0.0f },
        { "offsetY=\"-7.25\"", &SVxParticleEmitterDesc::offsetY, -7.25f },
        { "alpha=\"-1\"", &SVxParticleEmitterDesc::alpha, 0.0f },
        { "", &SVxParticleEmitterDesc::alpha, 1.0f },
        { "rotation=\"-90\"", &SVxParticleEmitterDesc::rotation, float(-M_PI / 2) },
        { "rotationVelocity=\"-90\"", &SVxParticleEmitterDesc::rotationVelocity, 0.0f },
        { "rotationVariation=\"180\"", &SVxParticleEmitterDesc::rotationVariation, float(M_PI) },
        { "redVariation=\"-2\"", &SVxParticleEmitterDesc::redVariation, 0.0f },
    };
    // German writes a decimal comma, so a parser that followed the locale would stop at the point
    // and read 2.5 as 2. Every row must give the same value under both locales.
    for (ENumericLocale locale : { ENumericLocale::C, ENumericLocale::German }) {
        UseNumericLocale(locale);
        for (const SFloatCase& c : cases) {
            const auto system = ReadEmitter(c.attributes);
            ASSERT_EQ(system->emitters.size(), 1u) << c.attributes;
            // The operator ->* needs the plain pointer, hence the get().
            EXPECT_NEAR(system->emitters[0].get()->*c.field, c.expected, 1e-5) << c.attributes << " " << NumericLocaleName(locale);
        }
    }
    UseNumericLocale(ENumericLocale::C);
}

TEST_F(ParticleDescriptionTest, IntegersAndKeywordsReadWithTheirFaults)
{
    // Integers are cut towards zero, so 12.9 gives 12, and one out of range stops at the limit of
    // int. Keywords are case-sensitive: "Fade" is refused and the default, also the fade, takes
    // its place, so only the log message shows the fault.
    auto system = ReadEmitter("width=\"12.9\" height=\"-3e20\" entryEffect=\"Fade\"");
    const SVxParticleEmitterDesc& emitter = *system->emitters[0];
    EXPECT_EQ(emitter.width, 12);
    // Written as a difference because 2147483648 doesn't fit an int, and the minus sign would only
    // be applied after the literal.
    EXPECT_EQ(emitter.height, -2147483647 - 1);
    EXPECT_EQ(emitter.emitRate, 10);
    EXPECT_EQ(emitter.entryEffect, SVxParticleEmitterDesc::EntryFade);
    EXPECT_NE(TakeLogged().find("Invalid entryEffect Fade"), std::string::npos);
    EXPECT_EQ(ReadEmitter("entryEffect=\"scale\"")->emitters[0]->entryEffect, SVxParticleEmitterDesc::EntryScale);
    EXPECT_EQ(ReadEmitter("entryEffect=\"none\"")->emitters[0]->entryEffect, SVxParticleEmitterDesc::EntryNone);
}

TEST_F(ParticleDescriptionTest, EmittersThatCannotEmitAreDropped)
{
    // Each row alone is enough to drop the emitter. A maximum beyond the range of int drops it as
    // well, unlike the height in the test above, which is clamped. Sources are refused for their
    // extension, for an absolute path and for leaving the folder with "..".
    const char* dropped[] = { "emitRate=\"0\"", "lifeSpan=\"0\"", "maximumEmitted=\"0\"", "maximumEmitted=\"99999999999\"",
        "source=\"a.jpg\"", "source=\"/abs/a.png\"", "source=\"../up.png\"", "source=\"\"" };
    for (const char* attributes : dropped)
        EXPECT_TRUE(ReadEmitter(attributes)->emitters.empty()) << attributes;
    EXPECT_NE(TakeLogged().find("Invalid source image file ../up.png"), std::string::npos);
    // The emitter itself is valid here. A scene with a side of 0 is what leaves the system without
    // any.
    EXPECT_TRUE(Read("<particleSystem sceneWidth=\"0\" sceneHeight=\"100\"><emitter source=\"a.png\"/></particleSystem>")
                    ->emitters.empty());
    const auto negative = Read("<particleSystem sceneWidth=\"-4\" sceneHeight=\"100\"/>");
    EXPECT_EQ(negative->sceneWidth, 0);
}

TEST_F(ParticleDescriptionTest, SourcesColourAndRotationSetTheirFlags)
{
    // The blank entry and the .jpg fall out of the list and the rest keep their order, with the
    // extension compared regardless of case. A colour of three numbers leaves alpha at 0, not 1,
    // and a rotation of 0 counts as none.
    auto system = ReadEmitter("source=\"a.png, ,b.PNG,c.jpg\" color=\"1,0,0\" rotation=\"0\"");
    const SVxParticleEmitterDesc& emitter = *system->emitters[0];
    ASSERT_EQ(emitter.sources.size(), 2u);
    EXPECT_EQ(emitter.sources[0], CVxString("a.png"));
    EXPECT_EQ(emitter.sources[1], CVxString("b.PNG"));
    EXPECT_TRUE(emitter.usesAtlas);
    EXPECT_NE(TakeLogged().find("Invalid source image file c.jpg"), std::string::npos);
    EXPECT_TRUE(emitter.hasColor);
    EXPECT_EQ(emitter.color[0], 1);
    EXPECT_EQ(emitter.color[3], 0);
    EXPECT_FALSE(emitter.hasRotation);
    // A single .caf source needs the atlas on its own, while a single picture doesn't.
    EXPECT_TRUE(ReadEmitter("source=\"one.caf\"")->emitters[0]->usesAtlas);
    EXPECT_FALSE(ReadEmitter("")->emitters[0]->usesAtlas);
    EXPECT_TRUE(ReadEmitter("greenVariation=\"0.5\"")->emitters[0]->hasColor);
    EXPECT_TRUE(ReadEmitter("autoRotation=\"yes\"")->emitters[0]->hasRotation);
}

TEST_F(ParticleDescriptionTest, DirectionsShapesAndTheirFaults)
{
    // Coordinates keep their sign, but a negative variation or magnitude becomes 0. An unknown
    // direction type falls back to the angle, and the other attributes of that element are still
    // read: 90 degrees become half of pi.
    auto system = ReadEmitter("", "<velocity type=\"point\" x=\"3\" xVariation=\"-1\" y=\"-4\" yVariation=\"2\"/>"
                                  "<acceleration type=\"sideways\" angle=\"90\" magnitude=\"-5\" magnitudeVariation=\"2\"/>"
                                  "<shape type=\"line\" mirrored=\"1\"/>");
    const SVxParticleEmitterDesc& emitter = *system->emitters[0];
    EXPECT_EQ(emitter.velocity.type, SVxParticleDirectionDesc::Point);
    EXPECT_EQ(emitter.velocity.x, 3);
    EXPECT_EQ(emitter.velocity.xVariation, 0);
    EXPECT_EQ(emitter.velocity.y, -4);
    EXPECT_EQ(emitter.acceleration.type, SVxParticleDirectionDesc::Angle);
    EXPECT_NEAR(emitter.acceleration.angle, M_PI / 2, 1e-6);
    EXPECT_EQ(emitter.acceleration.magnitude, 0);
    EXPECT_EQ(emitter.acceleration.magnitudeVariation, 2);
    EXPECT_EQ(emitter.shape.type, SVxParticleShapeDesc::Line);
    EXPECT_TRUE(emitter.shape.mirrored);
    EXPECT_NE(TakeLogged().find("Invalid direction type sideways"), std::string::npos);

    EXPECT_FALSE(ReadEmitter("", "<shape type=\"ellipse\" fill=\"0\"/>")->emitters[0]->shape.fill);
    EXPECT_TRUE(ReadEmitter("", "<shape type=\"ellipse\"/>")->emitters[0]->shape.fill);
    // The capital letter makes the type unknown, so the shape becomes the default rectangle.
    EXPECT_EQ(ReadEmitter("", "<shape type=\"Mask\"/>")->emitters[0]->shape.type, SVxParticleShapeDesc::Rectangle);
    EXPECT_NE(TakeLogged().find("Invalid shape type Mask"), std::string::npos);
    // Refused for the extension, the absolute path and the ".." within the path, in that order.
    // The emitter stays and only its mask is left empty.
    const char* refusedMasks[] = { "m.bmp", "/etc/m.png", "a/../../m.png" };
    for (const char* mask : refusedMasks) {
        auto refused = ReadEmitter("", std::string("<shape type=\"mask\" mask=\"") + mask + "\"/>");
        EXPECT_TRUE(refused->emitters[0]->shape.mask.isEmpty()) << mask;
        EXPECT_NE(TakeLogged().find(std::string("Invalid shape mask file ") + mask), std::string::npos);
    }
    EXPECT_EQ(ReadEmitter("", "<shape type=\"mask\" mask=\"in/m.PNG\"/>")->emitters[0]->shape.mask, CVxString("in/m.PNG"));
}

TEST_F(ParticleDescriptionTest, AnimationsKeepTheFirstOfANameAndBakeTables)
{
    // Of the four size keys two remain: the second one at 50 loses to the first, and the one
    // without a time is skipped. The later size animation is ignored, so the table starts at 1 and
    // not at 7.
    auto system = ReadEmitter("", "<animation name=\"size\"><key time=\"0\" value=\"1\"/><key time=\"50\" value=\"2\"/>"
                                  "<key time=\"50\" value=\"9\"/><key value=\"4\"/></animation>"
                                  "<animation name=\"size\"><key time=\"0\" value=\"7\"/></animation>"
                                  "<animation name=\"\"/><animation name=\"spin\"/>"
                                  "<animation name=\"color\"><key time=\"0\" value=\"1,0,0,1\"/>"
                                  "<key time=\"100\" value=\"0,0,1\"/></animation>");
    const SVxParticleEmitterDesc& emitter = *system->emitters[0];
    const std::string logged = TakeLogged();
    EXPECT_NE(logged.find("time attribute is missing!"), std::string::npos);
    EXPECT_NE(logged.find("Animation parameter name is empty!"), std::string::npos);
    EXPECT_NE(logged.find("Invalid Animation parameter name: spin"), std::string::npos);
    ASSERT_TRUE(emitter.sizeAnimation);
    EXPECT_FALSE(emitter.opacityAnimation);
    EXPECT_EQ(emitter.sizeAnimation->keys.size(), 2u);
    EXPECT_EQ(emitter.sizeAnimation->lastKeyTime, 0.5f);
    float sizes[64];
    // Entry i stands for the time i / 63. The keys rise from 1 at 0 to 2 at 0.5, so the line is 1
    // + 2t: entry 31 gives 1 + 62 / 63 = 1.984, and entry 63 goes on past the last key to 3.
    emitter.sizeAnimation->BakeFloatTable(sizes, 64, 1.0f);
    EXPECT_FLOAT_EQ(sizes[0], 1);
    EXPECT_NEAR(sizes[31], 1.984, 1e-3);
    EXPECT_NEAR(sizes[32], 2.016, 1e-3);
    EXPECT_NEAR(sizes[63], 3, 1e-4);

    ASSERT_TRUE(emitter.colorAnimation);
    std::uint8_t colors[4 * 256];
    emitter.colorAnimation->BakeColorTable(colors, 256, 255, 255, 255, 255);
    const std::uint8_t first[4] = { 255, 0, 0, 255 };
    // The last key names only three components, so its alpha is 0.
    const std::uint8_t last[4] = { 0, 0, 255, 0 };
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(colors[c], first[c]);
        EXPECT_EQ(colors[4 * 255 + c], last[c]);
    }
    // A float table is not baked from colour keys, nor a colour table from float keys.
    float untouched[2] = { -5, -5 };
    emitter.colorAnimation->BakeFloatTable(untouched, 2, 1.0f);
    EXPECT_EQ(untouched[0], -5);
}

TEST_F(ParticleDescriptionTest, BakingWithoutKeysFillsAndAfterTheLastKeyKeepsTheLine)
{
    SVxParticleAnimationDesc empty;
    float table[4];
    empty.BakeFloatTable(table, 4, 1.5f);
    EXPECT_EQ(table[3], 1.5f);

    // With one key there is no line to follow, so its value fills the table, before the key's time
    // as well as after it.
    SVxParticleAnimationDesc single;
    SVxParamValue value;
    value.value.floatValue = 0.25;
    single.keys.emplace(0.5f, value);
    single.BakeFloatTable(table, 4, 1.0f);
    for (float entry : table)
        EXPECT_EQ(entry, 0.25f);

    // Extrapolated colours clamp into bytes instead of wrapping.
    SVxParticleAnimationDesc colour;
    // Must be set by hand here, because a colour table is baked only from an animation of colour
    // type.
    colour.valueType = SVxParticleAnimationDesc::ColorValue;
    SVxParamValue black, grey;
    for (int c = 0; c < 4; ++c) {
        black.value.vector[c] = 0;
        grey.value.vector[c] = 0.5f;
    }
    colour.keys.emplace(0.0f, black);
    colour.keys.emplace(0.25f, grey);
    std::uint8_t bytes[4 * 5];
    // The five entries stand for 0, 0.25, 0.5, 0.75 and 1. Entry 1 is 0.5 * 255 = 127.5, cut to
    // 127. Entry 4 extrapolates to 2, which would be 510 and wrap round to 254 without the clamp.
    colour.BakeColorTable(bytes, 5, 0, 0, 0, 0);
    EXPECT_EQ(bytes[4 * 1], 127);
    EXPECT_EQ(bytes[4 * 4], 255);
}

TEST_F(ParticleDescriptionTest, SubEmittersAndConditions)
{
    // Of the four sub-emitters the burst with a negative count and the one without a source are
    // dropped. The emitter has no source of its own and would go too if none remained.
    auto system = ReadEmitter("source=\"\"",
        "<subEmitter source=\"s.png\" burstMode=\"1\" burstCount=\"-4\"/>"
        "<subEmitter source=\"s.png\" burstMode=\"true\" burstCount=\"3\">"
        "<condition threshold=\"150\"/><condition threshold=\"-20\"/><condition mode=\"around\" threshold=\"40\"/>"
        "<condition mode=\"rectangle\" left=\"1\" right=\"0\" bottom=\"0\" top=\"1\"/>"
        "<condition mode=\"ellipse\" left=\"0\" right=\"1\" bottom=\"0\" top=\"1\"/>"
        "<subEmitter source=\"nested.png\"/></subEmitter>"
        "<subEmitter burstMode=\"0\" burstCount=\"0\" source=\"r.png\"/>"
        "<subEmitter/>");
    ASSERT_EQ(system->emitters.size(), 1u) << "kept for its sub-emitters";
    const SVxParticleEmitterDesc& emitter = *system->emitters[0];
    ASSERT_EQ(emitter.subEmitters.size(), 2u);
    const SVxParticleSubEmitterDesc& burst = *emitter.subEmitters[0];
    // Both links point back into the system being read, so a sub-emitter description must not
    // outlive it.
    EXPECT_EQ(burst.parent, &emitter);
    EXPECT_EQ(burst.system, system.get());
    EXPECT_EQ(burst.burstCount, 3);
    // Sub-emitters go one level deep, and the nested one is ignored.
    EXPECT_TRUE(burst.subEmitters.empty());
    // One of the first two conditions remains, with a threshold of 0. The one with the unknown
    // mode is kept and its 40 becomes 0.4, while the rectangle whose left lies beyond its right is
    // dropped.
    ASSERT_EQ(burst.conditions.size(), 3u);
    EXPECT_EQ(burst.conditions[0].threshold, 0);
    EXPECT_NEAR(burst.conditions[1].threshold, 0.4, 1e-6);
    EXPECT_EQ(burst.conditions[2].mode, SVxParticleConditionDesc::InEllipse);
    EXPECT_NE(TakeLogged().find("Invalid condition mode around"), std::string::npos);
    EXPECT_FALSE(emitter.subEmitters[1]->burstMode);
    // Outside burst mode a count of 0 doesn't drop the sub-emitter but gives way to 10.
    EXPECT_EQ(emitter.subEmitters[1]->burstCount, 10);
}

TEST_F(ParticleDescriptionTest, UnknownElementsAreSkippedWhole)
{
    // An emitter counts only directly inside the first particleSystem. The ones within the unknown
    // note, within the velocity and in the second system must all be passed over, which leaves
    // a.png.
    auto system = Read("<particleSystem sceneWidth=\"20\" sceneHeight=\"10\"><note><emitter source=\"x.png\"/></note>"
                       "<emitter name=\"e\" source=\"a.png\"><velocity><emitter/></velocity></emitter>"
                       "</particleSystem><particleSystem><emitter source=\"late.png\"/></particleSystem>");
    ASSERT_EQ(system->emitters.size(), 1u);
    EXPECT_EQ(system->emitters[0]->name, CVxString("e"));
    // The scene is centred on the origin with y pointing up, so 20 x 10 runs from -10 on the left
    // and has its top at 5.
    EXPECT_EQ(system->sceneRect.left, -10);
    EXPECT_EQ(system->sceneRect.top, 5);
}

} // namespace
