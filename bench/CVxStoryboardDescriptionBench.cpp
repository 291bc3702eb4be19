// Storyboard descriptions of the kinds packages bring (a caption with spans and animators, a
// sticker of animated images, a look of keyframed filters, and a generated one of many groups) read
// into their model beside QXmlStreamReader reading the same documents with every attribute copied
// and every number converted. Ours also builds the tracks, the parameter sets and the expression
// trees.
#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxXmlStreamReader.h"
#include "VxBenchFigures.h"
#include "VxBenchXmlCopy.h"


#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string keys(const char* param, int count, double scale)
{
    std::string text = std::string("<animation paramName=\"") + param + "\" wrapMode=\"repeat\">";
    for (int i = 0; i < count; ++i) {
        text += "<key time=\"" + std::to_string(i * 200) + "\" value=\"" + std::to_string(scale * (i % 5))
            + "\" curveMode=\"" + (i % 2 ? "inOutQuad" : "outBack") + "\"/>";
    }
    return text + "</animation>";
}

std::string transform(int i)
{
    return "<effect name=\"transform\"><param name=\"anchorX\" value=\"" + std::to_string(i) + "\"/>"
        + "<param name=\"opacity\" value=\"expr:clamp(TIME / 500, 0, 1)\"/>" + keys("rotationZ", 4, 30)
        + keys("scaleX", 3, 0.5) + "</effect>";
}

std::string caption()
{
    std::string spans = "<spanList>";
    for (int i = 0; i < 6; ++i) {
        spans += "<span type=\"color\" start=\"" + std::to_string(i * 3) + "\" end=\"" + std::to_string(i * 3 + 3)
            + "\" color=\"1," + std::to_string(i / 6.0) + ",0,1\"/>";
    }
    spans += "<span type=\"fontSizeRatio\" start=\"0\" end=\"4\" fontSizeRatio=\"1.5\"/></spanList>";
    std::string characters = "<charAnimationDesc phaseMode=\"leftToRight\" phaseTime=\"80\" paddingTime=\"20\">";
    for (int i = 0; i < 2; ++i) {
        characters += "<charAnimation charMatchRule=\"periodicIndex\" period=\"2\" firstIndex=\""
            + std::to_string(i) + "\">" + transform(i) + "<effect name=\"textBlur\"><param name=\"blurX\" "
            + "value=\"4\"/></effect></charAnimation>";
    }
    characters += "</charAnimationDesc>";
    std::string animators = "<textAnimatorDesc><textGlobalOption><param name=\"anchorPointGrouping\" "
                            "value=\"line\"/></textGlobalOption>";
    for (int i = 0; i < 2; ++i) {
        animators += "<charAnimation><effect>" + keys("transY", 5, 20) + "<param name=\"opacity\" value=\"0.5\"/>"
            + "</effect><selector><param name=\"shape\" value=\"rampUp\"/>" + keys("offset", 4, 0.25)
            + "</selector></charAnimation>";
    }
    animators += "</textAnimatorDesc>";
    return "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"A caption of eighteen\" "
           "clipStart=\"0\" clipDuration=\"3000\" height=\"72\" fontFamily=\"Noto Sans\" weight=\"700\" "
           "color=\"1,1,1,1\" drawOutline=\"1\" outlineWidth=\"4\" outlineColor=\"0,0,0,1\" drawShadow=\"1\" "
           "shadowColor=\"0,0,0,0.5\" shadowOffsetX=\"4\" shadowOffsetY=\"-4\" posX=\"0\" posY=\"-200\" "
           "alignX=\"center\" alignY=\"bottom\" textAlign=\"center\" letterSpacing=\"110\" charAnimation=\"1\" "
           "hasKaraoke=\"1\" secondaryColor=\"1,0.8,0,1\">"
           "<complexRender refFontHeight=\"72\"><layer component=\"outline\" outlineWidth=\"6\" color=\"0,0,0\"/>"
           "<layer component=\"body\" fillMode=\"gradient\" gradientColors=\"1,1,1|0|1,0.8,0|1\"/>"
           "<layer component=\"body\" fillMode=\"image\" images=\"glyph1.png,glyph2.caf|3|repeat\"/>"
           "</complexRender>"
        + spans + characters + animators + transform(0) + "</textTrack></storyboard>";
}

std::string sticker()
{
    std::string tracks;
    for (int i = 0; i < 10; ++i) {
        tracks += "<track source=\"frames" + std::to_string(i) + ".caf\" cafLoopMode=\"repeat\" width=\"300\" "
            + "height=\"300\" centerX=\"" + std::to_string(i * 10) + "\" centerY=\"0\" clipStart=\""
            + std::to_string(i * 100) + "\" clipDuration=\"2000\" repeat=\"1\" repeatInterval=\"100\" "
            + "blendingMode=\"screen\" hasGlyphMotion=\"1\" horAlignToGlyph=\"left\" glyphMotionMode=\"liner\">"
            + transform(i) + "</track>";
    }
    return "<storyboard sceneWidth=\"720\" sceneHeight=\"720\" stickerCenterX=\"0\" stickerCenterY=\"0\" "
           "stickerPosterTimeHint=\"500\"><trackGroup stretch=\"1\">"
        + tracks + "</trackGroup></storyboard>";
}

std::string look()
{
    const char* const filters[][2] = { { "basicCC", "brightness" }, { "fastBlur", "radius" },
        { "vignette", "intensity" }, { "gaussianBlur", "radius" }, { "lut", "intensity" }, { "sharpen", "amount" } };
    std::string effects;
    for (const auto& filter : filters) {
        effects += std::string("<effect name=\"") + filter[0] + "\"><param name=\"" + filter[1]
            + "\" value=\"expr:0.5 + 0.25 * sin(TIME / 300)\"/>" + keys(filter[1], 10, 0.1) + "</effect>";
    }
    return "<storyboard sceneWidth=\"1920\" sceneHeight=\"1080\"><track source=\":1\" clipDuration=\"10000\" "
           "stretch=\"1\">"
        + effects + transform(1) + "</track></storyboard>";
}

std::string manyGroups()
{
    std::string groups;
    for (int g = 0; g < 200; ++g) {
        groups += "<trackGroup duration=\"1000\">" + transform(g);
        for (int t = 0; t < 5; ++t) {
            groups += "<track source=\"tile" + std::to_string(t) + ".png\" width=\"64\" height=\"64\" centerX=\""
                + std::to_string(t * 64 - 128) + "\" centerY=\"" + std::to_string(g) + "\" clipStart=\""
                + std::to_string(g * 10) + "\" clipDuration=\"500\"/>";
        }
        groups += "</trackGroup>";
    }
    return "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\">" + groups + "</storyboard>";
}

const std::string& documentOf(std::int64_t kind)
{
    static const std::string documents[] = { caption(), sticker(), look(), manyGroups() };
    return documents[kind];
}

const char* const kKindNames[] = { "caption", "sticker", "look", "groups" };

std::string figureName(std::int64_t kind, const char* side)
{
    return std::string("storyboard-description-") + kKindNames[kind] + "-" + side;
}

void BM_StoryboardDescription_Vx(benchmark::State& state)
{
    const std::string& document = documentOf(state.range(0));
    const CVxByteArray bytes = CVxByteArray::fromRawData(document.data(), int(document.size()));
    CVxStoryboardDescParser parser;
    const CBenchClock clock;
    for (auto _ : state) {
        CVxXmlStreamReader reader(bytes);
        while (reader.readNext() != CVxXmlStreamReader::StartElement) { }
        const std::unique_ptr<CVxStoryboardDescription> description = parser.CreateDescription(reader, 0);
        if (description->IsEmpty())
            state.SkipWithError("the description read empty");
        benchmark::DoNotOptimize(description.get());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
    benchRecordFigure(figureName(state.range(0), "vx"), clock.cpuSeconds() / double(state.iterations()));
}

void BM_StoryboardDescription_Qt(benchmark::State& state)
{
    benchRunQtXmlCopyRow(state, documentOf(state.range(0)), figureName(state.range(0), "qt"));
    benchReportRatio(state, "vx/qt", figureName(state.range(0), "vx"), figureName(state.range(0), "qt"));
}

} // namespace

BENCHMARK(BM_StoryboardDescription_Vx)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoryboardDescription_Qt)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
