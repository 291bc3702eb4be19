#include "SVxAssetExpValue.h"

#include "CVxJsonDocument.h"
#include "CVxJsonObject.h"
#include "CVxXmlStreamReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SVxAssetExpValue fromJson(const std::string& members)
{
    return readJsonAssetExpValue(CVxJsonDocument::fromJson(CVxByteArray(("{" + members + "}").c_str())).object());
}

SVxAssetExpValue fromXml(const std::string& attributes)
{
    CVxXmlStreamReader reader(CVxByteArray(("<entry " + attributes + "/>").c_str()));
    while (reader.readNext() != CVxXmlStreamReader::StartElement) { }
    return readXmlAssetExpValue(reader.attributes());
}

void expectColor(const SVxAssetExpValue& value, float r, float g, float b, float a, const char* name)
{
    EXPECT_EQ(value.type, SVxAssetExpValue::Color) << name;
    EXPECT_EQ(value.color[0], r) << name;
    EXPECT_EQ(value.color[1], g) << name;
    EXPECT_EQ(value.color[2], b) << name;
    EXPECT_EQ(value.color[3], a) << name;
}

TEST(SVxAssetExpValueTest, JsonNumbersTakeTheirTypeAndDefaultToZero)
{
    const SVxAssetExpValue speed = fromJson(R"("name":"speed","type":"float","defValue":1.5,"maxValue":4)");
    EXPECT_EQ(speed.name, CVxString("speed"));
    EXPECT_EQ(speed.type, SVxAssetExpValue::Float);
    EXPECT_EQ(speed.floatDefault, 1.5);
    EXPECT_EQ(speed.floatMinimum, 0);
    EXPECT_EQ(speed.floatMaximum, 4);

    // An int that is not integral, or not a number, reads as 0.
    const SVxAssetExpValue count = fromJson(R"("type":"int","defValue":3,"minValue":2.5,"maxValue":"9")");
    EXPECT_EQ(count.type, SVxAssetExpValue::Int);
    EXPECT_TRUE(count.name.isEmpty());
    EXPECT_EQ(count.intDefault, 3);
    EXPECT_EQ(count.intMinimum, 0);
    EXPECT_EQ(count.intMaximum, 0);

    EXPECT_TRUE(fromJson(R"("type":"bool","defValue":true)").boolDefault);
    EXPECT_FALSE(fromJson(R"("type":"bool")").boolDefault);
    EXPECT_EQ(fromJson(R"("type":"Float","defValue":2)").type, SVxAssetExpValue::Unset);
    EXPECT_EQ(fromJson(R"("type":"Float","defValue":2)").floatDefault, 0);
}

TEST(SVxAssetExpValueTest, XmlTextsReadAsSinglePrecisionAndBoolsAsNotFalse)
{
    const SVxAssetExpValue speed = fromXml("name='speed' type='float' defValue='0.1' minValue='x' maxValue='4'");
    EXPECT_EQ(speed.type, SVxAssetExpValue::Float);
    EXPECT_EQ(speed.floatDefault, double(0.1f));
    EXPECT_EQ(speed.floatMinimum, 0);
    EXPECT_EQ(speed.floatMaximum, 4);

    const SVxAssetExpValue count = fromXml("type='int' defValue='-7' minValue='1.5' maxValue='12'");
    EXPECT_EQ(count.intDefault, -7);
    EXPECT_EQ(count.intMinimum, 0);
    EXPECT_EQ(count.intMaximum, 12);

    const struct Case {
        const char* attributes;
        bool expected;
    } bools[] = {
        { "type='bool' defValue='false'", false },
        { "type='bool' defValue='False'", true },
        { "type='bool' defValue='0'", true },
        { "type='bool'", true },
    };
    for (const Case& c : bools) {
        EXPECT_EQ(fromXml(c.attributes).type, SVxAssetExpValue::Bool) << c.attributes;
        EXPECT_EQ(fromXml(c.attributes).boolDefault, c.expected) << c.attributes;
    }
}

TEST(SVxAssetExpValueTest, ColoursNeedExactlyFourParts)
{
    expectColor(fromJson(R"("type":"color","defValue":"1,0.5,0,1")"), 1, 0.5f, 0, 1, "json");
    expectColor(fromXml("type='color' defValue='0.25,1,,x'"), 0.25f, 1, 0, 0, "xml, empty and bad parts");
    expectColor(fromJson(R"("type":"color","defValue":"1,1,1")"), 0, 0, 0, 0, "json, three parts");
    expectColor(fromXml("type='color' defValue='1,1,1,1,1'"), 0, 0, 0, 0, "xml, five parts");
}

} // namespace
