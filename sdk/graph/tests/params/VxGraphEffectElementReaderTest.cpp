/*
 * Feeds small XML documents to ParseGraphEffectElement and checks the parameter set it fills. The
 * fixture scans for the first effectNode, hands the reader over at its start tag and checks where
 * the parser leaves it. The tests then query the set by parameter name and time, and compare the
 * captured log with the exact messages in document order. They cover a good node with animations
 * and expressions, nodes without a usable effect name, and nodes whose children are partly bad.
 */
#include "VxGraphEffectElementReader.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class VxGraphEffectElementReaderTest : public LoggerTest {
protected:
    // The first "effectNode" of the document read into a new set; after it the reader must stand on
    // the node's end tag, so the text that follows reads on.
    std::unique_ptr<CVxGraphParamSet> Read(const std::string& document, double duration = 4000)
    {
        auto set = std::make_unique<CVxGraphParamSet>(&m_registry);
        CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
        // Stops at the first matching start tag, so wrapper elements such as graph are passed
        // over. A document without an effectNode returns the empty set with no failure recorded
        // here.
        while (!reader.atEnd()) {
            if (reader.readNext() == CVxXmlStreamReader::StartElement
                && reader.name() == CVxLatin1String("effectNode")) {
                ParseGraphEffectElement(set.get(), reader, duration);
                // The parser must consume the whole node, nested unknown elements included.
                // Stopping early or running past the end tag would make the caller misread the
                // siblings that follow.
                EXPECT_EQ(reader.tokenType(), CVxXmlStreamReader::EndElement);
                EXPECT_EQ(reader.name().toString(), CVxString("effectNode"));
                break;
            }
        }
        return set;
    }
    static CVxString S(const char* text) { return CVxString(text); }

    CVxGraphParamRegistry m_registry;
};

TEST_F(VxGraphEffectElementReaderTest, ANodeReadsItsValuesAnimationsAndExpressionsOverTime)
{
    std::string log;
    std::unique_ptr<CVxGraphParamSet> set;
    log = debugOutputOf([&] {
        // Three radius params compete: 2000 comes first and stays, 7 is a duplicate and 9 sits
        // inside an unknown element that is skipped whole. None of this logs anything.
        set = Read(R"(<graph><effectNode name="blur1" effectName="boxBlur">
              <param name="radius" value="2000"/>
              <param name="radius" value="7"/>
              <param name="orientation" value="expr:TIME / 1000"/>
              <unknown><param name="radius" value="9"/></unknown>
              <animation paramName="radius" wrapMode="repeat">
                <key time="0" value="2000"/>
                <key time="1000" value="0" curveMode="inQuad"/>
                <key time="2000" value="500"/>
              </animation>
            </effectNode><after/></graph>)");
    });
    EXPECT_EQ(log, "");
    ASSERT_NE(set->graphTemplate(), nullptr);
    EXPECT_EQ(set->EffectName(), S("boxBlur"));
    EXPECT_TRUE(set->hasExpressions());
    // Keys are bound by the range, the node's own value is not; the animation comes first.
    EXPECT_EQ(set->FindValue(S("radius"))->number, 2000.0);
    // The first key's 2000 is cut to the range maximum of 1000. Halfway to the key at 1000 ms,
    // which has the value 0, the linear result is therefore 500.
    EXPECT_EQ(set->GetFloat(S("radius"), 0, nullptr), 1000.0);
    EXPECT_EQ(set->GetFloat(S("radius"), 500, nullptr), 500.0);
    // The curve mode belongs to the segment that starts at its key. At 1500 the progress is 0.5,
    // inQuad squares it to 0.25, and 0.25 of the way from 0 to 500 gives 125. The cast to float
    // mirrors the precision of the result.
    EXPECT_DOUBLE_EQ(set->GetFloat(S("radius"), 1500, nullptr), double(float(0.25 * 500)));
    // Repeat: 2500 reads as 500.
    EXPECT_EQ(set->GetFloat(S("radius"), 2500, nullptr), 500.0);
    // A number from a string's expression reads in the shorter of the two notations, six digits.
    EXPECT_EQ(set->GetString(S("orientation"), 500, nullptr), S("0.5"));
    // TIME / 1000 gives 0.0000001 here, which is shorter in exponent form; 0.5 in the line above
    // is shorter in plain form.
    EXPECT_EQ(set->GetString(S("orientation"), 0.0001, nullptr), S("1e-07"));
}

TEST_F(VxGraphEffectElementReaderTest, NodesThatNameNoTemplateStayWithoutOne)
{
    const struct {
        const char* node;
        const char* log;
    } cases[] = {
        // The node's own "name" is not its effect's.
        { R"(<effectNode name="boxBlur"><param name="radius" value="1"/></effectNode>)", "name is empty!\n" },
        { R"(<effectNode effectName=""/>)", "name is empty!\n" },
        { R"(<effectNode effectName="unknownEffect"><param name="radius" value="1"/></effectNode>)",
            "Invalid effect name unknownEffect\n" },
    };
    // In all three cases the header message is the whole log, so the param children of a node
    // without a template are not reported one by one. Lookups on such a set still answer, with 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        std::unique_ptr<CVxGraphParamSet> set;
        EXPECT_EQ(debugOutputOf([&] { set = Read(c.node); }), c.log);
        EXPECT_EQ(set->graphTemplate(), nullptr);
        EXPECT_EQ(set->EffectName(), CVxString());
        EXPECT_EQ(set->GetFloat(S("radius"), 0, nullptr), 0.0);
    }
}

TEST_F(VxGraphEffectElementReaderTest, BadChildrenAreReportedAndSkipped)
{
    std::unique_ptr<CVxGraphParamSet> set;
    const std::string log = debugOutputOf([&] {
        // Each child has one defect, and they appear in the order of the expected messages. The
        // wrapMode "sideways" is the exception: it produces no message, whereas the same word as
        // curveMode does.
        set = Read(R"(<effectNode effectName="transform">
              <param value="1"/>
              <param name="scaleX"/>
              <param name="nothing" value="1"/>
              <param name="opacity" value="expr:(("/>
              <animation paramName="refImageCenter"><key time="0" value="1"/></animation>
              <animation paramName="missing"><key time="0" value="1"/></animation>
              <animation paramName="scaleX"><key value="3"/></animation>
              <animation paramName="scaleY" wrapMode="sideways"><key time="0" value="3" curveMode="sideways"/></animation>
            </effectNode>)");
    });
    EXPECT_EQ(log,
        "name attribute is missing!\n"
        "value attribute is missing!\n"
        "Invalid param name nothing\n"
        "Invalid expression: ((\n"
        "paramName refImageCenter is not of type float, string or arbitrary!\n"
        "Invalid paramName missing\n"
        "time attribute is missing!\n"
        "Invalid curve mode sideways\n");
    ASSERT_NE(set->graphTemplate(), nullptr);
    // A rejected value leaves the parameter at its default: the broken expression keeps opacity at
    // 1, and the key without a time keeps scaleX at 1.
    EXPECT_EQ(set->GetFloat(S("opacity"), 0, nullptr), 1.0);
    EXPECT_EQ(set->GetFloat(S("scaleX"), 0, nullptr), 1.0);
    // An unknown curve mode does not cost the key its value. The single key at time 0 holds for
    // later times, so time 9 reads 3.
    EXPECT_EQ(set->GetFloat(S("scaleY"), 9, nullptr), 3.0);
    // Both failing lookups return 0, but the messages tell a parameter of the wrong type from a
    // name that the template does not have.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(set->GetFloat(S("refImageCenter"), 0, nullptr), 0.0); }),
        "Parameter refImageCenter type is not float!\n");
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(set->GetFloat(S("other"), 0, nullptr), 0.0); }),
        "Invalid parameter name other\n");
}

} // namespace
