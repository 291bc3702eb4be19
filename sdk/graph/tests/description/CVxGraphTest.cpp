/*
 * Reads graph documents and checks the nodes, pins and connections made from them, and which
 * documents are refused. Read moves an XML reader to the first element and hands it to
 * CVxGraph::Create, which goes on from there. It also collects what was logged: a test that passes
 * no log expects silence. Pins are made when a connection or the default output names them, so the
 * tests tell a pin that does not exist (null) from one that exists without a connection.
 */
#include "CVxGraph.h"
#include "CVxGraphRendererData.h"
#include "GraphChains.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxGraphTest : public LoggerTest {
protected:
    // The graph of the document's "graph" element, and what reading it logged.
    std::unique_ptr<CVxGraph> Read(const std::string& document, std::string* log = nullptr)
    {
        std::unique_ptr<CVxGraph> graph;
        const std::string logged = debugOutputOf([&] {
            CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
            while (!reader.atEnd()) {
                // Create expects the reader to stand on the start of the graph element. The first
                // element of any name is taken, so the documents here begin with "graph".
                if (reader.readNext() == CVxXmlStreamReader::StartElement) {
                    graph = CVxGraph::Create(m_data.get(), reader);
                    break;
                }
            }
        });
        // Tests that expect messages, or do not care about them, pass a string; for all others any
        // logged line is a failure.
        if (log)
            *log = logged;
        else
            EXPECT_EQ(logged, "") << document;
        return graph;
    }
    static CVxString S(const char* text) { return CVxString(text); }

    CVxRefPtr<CVxGraphRendererData> m_data { new CVxGraphRendererData };
};

// One document with many odd attribute values. Numbers below their minimum are raised to it: the
// start of -10 and the repeat interval of -3 become 0, and a duration of 0 becomes 1. The flags
// differ in what they accept: "Yes" turns repeat on and "on" does not, while allowStretch takes
// "2" but not "true".
TEST_F(CVxGraphTest, NodesPinsAndConnectionsAreReadInDocumentOrder)
{
    std::string log;
    const auto read = Read(R"(<graph defaultOutputNodePin="blend:OUTPUT2">
        <nodeTable>
          <sourceNode id="in" source=":1" cafLoopMode="mirror"/>
          <sourceNode id="sticker" source="anim/Sticker.CAF" cafLoopMode="repeatLastFrame"><ignored/></sourceNode>
          <sourceNode id="mirrored" source="a.caf" cafLoopMode="Mirror"/>
          <effectNode id="blur" effectName="gaussianBlur" effectStart="-10" effectDuration="4000" repeat="Yes"
              repeatInterval="-3" allowStretch="true"><param name="radius" value="3"/></effectNode>
          <effectNode id="blend" effectName="compositor" effectStart="500" effectDuration="0" repeat="on"
              allowStretch="2"/>
          <effectNode id="nothing" effectName="Storyboard" effectDuration="-5"/>
        </nodeTable>
        <connectionTable>
          <connection srcNodePin="in" dstNodePin="blur"/>
          <connection srcNodePin="blur:OUTPUT1" dstNodePin="blend:INPUT1"/>
          <connection srcNodePin="sticker" dstNodePin="blend:INPUT3"/>
          <connection srcNodePin="in" dstNodePin="blend:INPUT3"/>
          <connection srcNodePin="" dstNodePin="blend:INPUT4"/>
        </connectionTable>
      </graph>)",
        &log);
    // The messages follow the document: the unknown effect name from the node table, then the
    // connection whose source pin is empty. Neither makes the graph fail.
    EXPECT_EQ(log, "Invalid effect name Storyboard\nInvalid effect instance: \n");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->sourceNodes().size(), 3u);
    ASSERT_EQ(read->effectNodes().size(), 3u);
    EXPECT_EQ(read->sourceNodes()[0]->cafLoopMode(), 1);
    EXPECT_EQ(read->sourceNodes()[1]->cafLoopMode(), 3);
    EXPECT_EQ(read->sourceNodes()[2]->cafLoopMode(), 1);

    const CVxGraphEffectNode* blur = read->effectNodes()[0];
    EXPECT_EQ(blur->effectStart(), 0);
    EXPECT_EQ(blur->effectDuration(), 4000);
    EXPECT_TRUE(blur->repeats());
    EXPECT_EQ(blur->repeatInterval(), 0);
    EXPECT_FALSE(blur->allowsStretch());
    ASSERT_NE(blur->paramSet(), nullptr);
    EXPECT_EQ(blur->paramSet()->GetFloat(S("radius"), 0, nullptr), 3.0);
    const CVxGraphEffectNode* blend = read->effectNodes()[1];
    EXPECT_EQ(blend->effectDuration(), 1);
    EXPECT_FALSE(blend->repeats());
    EXPECT_TRUE(blend->allowsStretch());
    // The node with the unknown effect stays in the list, only empty, so the positions of the
    // others do not shift.
    EXPECT_TRUE(read->effectNodes()[2]->IsEmpty());
    // The blur node decides this, running from 0 to 4000; the blend node starts at 500 and lasts
    // 1.
    EXPECT_EQ(read->duration(), 4000.0);

    // No connection uses OUTPUT2 of this node; being named as the default output is enough to make
    // the pin.
    EXPECT_EQ(read->defaultOutputPin(), read->FindNode(S("blend"))->OutputPinAt(2));
    EXPECT_EQ(read->defaultOutputPin()->name, S("blend:OUTPUT2"));
    CVxGraphNode* blendNode = read->FindNode(S("blend"));
    EXPECT_EQ(blendNode->InputPinAt(1)->connection, read->FindNode(S("blur"))->OutputPinAt(1));
    // Inputs 1, 3 and 4 are named in the document but 2 is not, so the gap reads as null.
    EXPECT_EQ(blendNode->InputPinAt(2), nullptr);
    // A later connection to an input replaces the earlier one.
    EXPECT_EQ(blendNode->InputPinAt(3)->connection, read->FindNode(S("in"))->OutputPinAt(1));
    // A node id without a pin name means the node's first pin: "in" became "in:OUTPUT1" on one
    // side and "blur" its INPUT1 on the other.
    EXPECT_EQ(read->FindNode(S("blur"))->InputPinAt(1)->connection->name, S("in:OUTPUT1"));
}

// Two kinds of failure are told apart. If the destination pin cannot be made, the connection is
// logged. If only the source cannot be found, the destination pin is made and left unconnected,
// without a message.
TEST_F(CVxGraphTest, BadConnectionsAreLoggedOrIgnoredAndHugePinNumbersGiveNoPin)
{
    std::string log;
    const auto graph = Read(R"(<graph defaultOutputNodePin="fx">
        <connectionTable><connection srcNodePin="in" dstNodePin="fx"/></connectionTable>
        <nodeTable><sourceNode id="in" source=":1"/><sourceNode id="in" source=":2"/>
          <effectNode id="fx" effectName="boxBlur"/></nodeTable>
        <connectionTable>
          <connection srcNodePin="in" dstNodePin="fx:INPUT0"/>
          <connection srcNodePin="in" dstNodePin="fx:input1"/>
          <connection srcNodePin="in" dstNodePin="fx:INPUT2000000000"/>
          <connection srcNodePin="in" dstNodePin="fx:INPUT99999999999"/>
          <connection srcNodePin="missing" dstNodePin="fx:INPUT2"/>
          <connection srcNodePin="in:OUTPUT1025" dstNodePin="fx:INPUT1024"/>
        </connectionTable></graph>)",
        &log);
    // The first line comes from the table placed before the nodes, when neither id was known yet.
    // The others are pin names that give no pin: numbers start at 1, "INPUT" must be in capitals,
    // and numbers above 1024 are refused, even one too large for a 32-bit integer.
    EXPECT_EQ(log,
        "Invalid graph connection: in ----> fx\n"
        "Invalid graph connection: in ----> fx:INPUT0\n"
        "Invalid graph connection: in ----> fx:input1\n"
        "Invalid graph connection: in ----> fx:INPUT2000000000\n"
        "Invalid graph connection: in ----> fx:INPUT99999999999\n");
    ASSERT_NE(graph, nullptr);
    CVxGraphNode* fx = graph->FindNode(S("fx"));
    // The count is the highest pin number and not the number of pins made: only inputs 2 and 1024
    // exist here.
    EXPECT_EQ(fx->inputPinCount(), 1024);
    EXPECT_EQ(fx->InputPinAt(1), nullptr);
    EXPECT_EQ(fx->InputPinAt(2)->connection, nullptr);
    // Input 1024 is the highest one allowed, but its source asked for output 1025, so it has
    // nothing to connect to.
    EXPECT_EQ(fx->InputPinAt(1024)->connection, nullptr);
    // The first node of an id is the one references reach.
    EXPECT_EQ(graph->FindNode(S("in")), graph->sourceNodes()[0]);
    EXPECT_EQ(graph->sourceNodes().size(), 2u);
}

// "INPUT01" and "INPUT1" are two pins of one number: the pin by number is the one made last, and
// each name keeps its own pin and connection.
TEST_F(CVxGraphTest, ThePinOfANumberIsTheOneMadeLastWhenTwoNamesGiveIt)
{
    const auto graph = Read(R"(<graph defaultOutputNodePin="fx">
        <nodeTable><sourceNode id="a" source=":1"/><sourceNode id="b" source=":2"/>
          <effectNode id="fx" effectName="boxBlur"/></nodeTable>
        <connectionTable>
          <connection srcNodePin="a" dstNodePin="fx:INPUT1"/>
          <connection srcNodePin="b" dstNodePin="fx:INPUT01"/>
        </connectionTable></graph>)");
    ASSERT_NE(graph, nullptr);
    CVxGraphNode* fx = graph->FindNode(S("fx"));
    const SVxGraphPin* a = graph->FindNode(S("a"))->OutputPinAt(1);
    const SVxGraphPin* b = graph->FindNode(S("b"))->OutputPinAt(1);
    // Both names give the number 1, so the count is 1 although there are two pins.
    EXPECT_EQ(fx->inputPinCount(), 1);
    // The connection from "b" was read second, so its pin "INPUT01" took over the number. Looking
    // up the full names below still reaches both.
    EXPECT_EQ(fx->InputPinAt(1)->connection, b);
    EXPECT_EQ(fx->InputPin(S("fx:INPUT1"))->connection, a);
    EXPECT_EQ(fx->InputPin(S("fx:INPUT01"))->connection, b);
}

// Enough nodes that the index grows several times, ids whose hashes collide ("Aa" and "BB"), a
// repeated id and references that name a node by a part of their text.
TEST_F(CVxGraphTest, EveryNodeIsFoundByItsIdInALargeGraph)
{
    std::string nodes = R"(<sourceNode id="Aa" source=":a"/><sourceNode id="BB" source=":b"/>)";
    std::string connections;
    constexpr int kEffects = 500;
    for (int index = 0; index < kEffects; ++index) {
        const std::string id = "fx" + std::to_string(index);
        // A tree, so that the output's chain stays short.
        const std::string parent = index == 0 ? "Aa" : "fx" + std::to_string((index - 1) / 2);
        nodes += "<effectNode id=\"" + id + "\" effectName=\"boxBlur\"/>";
        connections += "<connection srcNodePin=\"" + parent + ":OUTPUT1\" dstNodePin=\"" + id + "\"/>";
    }
    // Repeats the id of an effect node that comes earlier in the document. The lookup below must
    // still give the effect, even across the two kinds of node.
    nodes += R"(<sourceNode id="fx7" source=":late"/>)";
    connections += R"(<connection srcNodePin="BB" dstNodePin="fx0:INPUT2"/>)";
    const auto graph = Read("<graph defaultOutputNodePin=\"fx" + std::to_string(kEffects - 1) + "\"><nodeTable>" + nodes
        + "</nodeTable><connectionTable>" + connections + "</connectionTable></graph>");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->effectNodes().size(), std::size_t(kEffects));
    EXPECT_EQ(graph->FindNode(S("Aa")), graph->sourceNodes()[0]);
    EXPECT_EQ(graph->FindNode(S("BB")), graph->sourceNodes()[1]);
    EXPECT_EQ(graph->FindNode(S("fx7")), graph->effectNodes()[7]);
    // An empty id, a mere beginning of ids, the number after the last one, a near miss of "Aa",
    // and a pin name, which is not a node id.
    for (const char* missing : { "", "fx", "fx500", "Ab", "fx7:OUTPUT1" })
        EXPECT_EQ(graph->FindNode(S(missing)), nullptr) << missing;
    EXPECT_EQ(graph->FindNode(S("fx0"))->InputPinAt(1)->connection, graph->sourceNodes()[0]->OutputPinAt(1));
    EXPECT_EQ(graph->FindNode(S("fx0"))->InputPinAt(2)->connection, graph->sourceNodes()[1]->OutputPinAt(1));
    for (int index = 1; index < kEffects; ++index) {
        const SVxGraphPin* input = graph->effectNodes()[std::size_t(index)]->InputPinAt(1);
        ASSERT_NE(input->connection, nullptr) << index;
        // Checks the parent of each node by position, so a lookup that mixed up two ids would show
        // at the exact index.
        EXPECT_EQ(input->connection->owner, graph->effectNodes()[std::size_t((index - 1) / 2)]) << index;
    }
    EXPECT_EQ(graph->defaultOutputPin()->owner, graph->effectNodes().back());
}

TEST_F(CVxGraphTest, AGraphWithoutASourceOrADefaultPinIsRefused)
{
    // In order: no default output, an empty one, one naming an unknown node, one naming an input
    // pin, and a graph whose only source node has no source.
    const char* const refused[] = {
        R"(<graph><nodeTable><sourceNode id="in" source=":1"/></nodeTable></graph>)",
        R"(<graph defaultOutputNodePin=""><nodeTable><sourceNode id="in" source=":1"/></nodeTable></graph>)",
        R"(<graph defaultOutputNodePin="other"><nodeTable><sourceNode id="in" source=":1"/></nodeTable></graph>)",
        R"(<graph defaultOutputNodePin="in:INPUT1"><nodeTable><sourceNode id="in" source=":1"/></nodeTable></graph>)",
        R"(<graph defaultOutputNodePin="fx"><nodeTable><sourceNode id="in"/>
            <effectNode id="fx" effectName="boxBlur"/></nodeTable></graph>)",
    };
    for (const char* document : refused) {
        std::string log;
        EXPECT_EQ(Read(document, &log), nullptr) << document;
    }
    // What a malformed document held before its fault stays.
    std::string log;
    // The document breaks off at a stray "<". The source and the default output were read before
    // that, which is enough for a graph.
    EXPECT_NE(Read(R"(<graph defaultOutputNodePin="in"><nodeTable><sourceNode id="in" source=":1"/><)", &log), nullptr);
    // A default node may come after everything else, and a graph of sources keeps 1 millisecond.
    const auto graph = Read(R"(<graph defaultOutputNodePin="in"><other><nodeTable/></other>
        <nodeTable><sourceNode id="in" source="x.png"/></nodeTable></graph>)");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->duration(), 1.0);
}

// The renderer evaluates inputs by recursion: an output rendered through more effect nodes, one
// inside the other, than it allows is refused at once.
TEST_F(CVxGraphTest, AnOutputNestedTooDeeplyIsRefused)
{
    // Exactly at the limit, which is still allowed; the loop below starts one above it.
    EXPECT_NE(Read(GraphBlurChain(CVxGraph::kMaxEvaluationDepth)), nullptr);
    EXPECT_NE(Read(GraphBlurChain(40, true)), nullptr) << "each pin counts once, however many ways lead to it";
    for (const int count : { CVxGraph::kMaxEvaluationDepth + 1, 2000 }) {
        std::string log;
        EXPECT_EQ(Read(GraphBlurChain(count), &log), nullptr) << count;
        // Length 257 tests the border and 2000 a chain far beyond it. Both must be refused while
        // reading, before anything is rendered.
        EXPECT_NE(log.find("Graph refused: its output is rendered through a chain of more than 256 effect nodes"),
            std::string::npos)
            << log;
    }
}

} // namespace
