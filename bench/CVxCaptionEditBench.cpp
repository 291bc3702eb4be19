// One caption edit as the user types: a text change, then a colour change, on a modular caption
// assembled from a context, a renderer and in and out animations, with styled ranges. Beside it, a
// QXmlStreamReader to QXmlStreamWriter copy of the same description, which is what each of our
// rewrites amounts to, plus its attribute edits.
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxProjCaption.h"
#include "VxAppFxRegistry.h"
#include "VxBenchFigures.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

CVxString latin1(const std::string& text)
{
    return CVxString::fromLatin1(text.c_str());
}

std::string keys(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<key time=\"" + std::to_string(i * 100) + "\" value=\"" + std::to_string(i % 3) + "\"/>";
    return text;
}

std::string animation(const char* name)
{
    return std::string("<effect name=\"transform\"><animation paramName=\"") + name + "\">" + keys(8)
        + "</animation></effect><charAnimationDesc phaseTime=\"80\"><charAnimation><effect name=\"transform\">"
        + keys(6) + "</effect></charAnimation></charAnimationDesc>"
        + "<track hasGlyphMotion=\"1\" clipDuration=\"500\" source=\"glyph.caf\"/>";
}

// A caption whose packages are made in memory below the root "/r".
class CBenchCaption : public CVxProjCaption {
public:
    explicit CBenchCaption(CVxAppFxInstance* effect)
        : CVxProjCaption(effect, CVxString::fromLatin1("Typing a caption"), true, false)
    {
        add("C", "/r/captioncontext/C",
            "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"\" height=\"72\" "
            "color=\"1,1,1,1\" fontFamily=\"DejaVu Sans\" drawOutline=\"1\" outlineWidth=\"4\" "
            "glyphBGImages=\"a.png,b.png\"><param name=\"source\" value=\"bg.png\"/></textTrack>"
            "<track source=\"frame.png\" clipStart=\"0\" clipDuration=\"3000\"/></storyboard>");
        add("N", "/r/captionrenderer/N",
            "<complexRender><layer component=\"outline\" outlineWidth=\"6\" color=\"0,0,0\"/>"
            "<layer component=\"body\" fillMode=\"image\" images=\"fill.png\"/></complexRender>");
        add("I", "/r/captioninanimation/I", animation("scaleX"));
        add("O", "/r/captionoutanimation/O", animation("opacity"));
    }

protected:
    void notifyChanged() override { }
    CVxString getFontFamilyOfFile(const CVxString&) override { return CVxString(); }
    std::int32_t getDurationMs() const override { return 3000; }
    bool resolveCaptionStyle(const CVxString&, CVxString*, CVxString*, std::int32_t*) override { return false; }
    CVxString getAssetPackageRootPath() const override { return CVxString::fromLatin1("/r"); }
    CVxString getDefaultDescription() override { return CVxString(); }
    bool resolveCaptionPackage(const CVxString& id, int, SVxCaptionPackage& out) override
    {
        const auto found = m_packages.find(id.toStdString());
        if (found == m_packages.end())
            return false;
        out = found->second;
        return true;
    }

private:
    void add(const char* id, const char* folder, const std::string& description)
    {
        SVxCaptionPackage& package = m_packages[id];
        package.folder = CVxString::fromLatin1(folder);
        package.description = latin1(description);
        package.referenceDuration = 1000;
        package.referenceFontSize = 72;
    }

    std::map<std::string, SVxCaptionPackage> m_packages;
};

// The caption built from its packages, with styled ranges; its instance is let go with it.
struct SBenchCaption {
    SBenchCaption()
        : descriptor(createVideoAppFxDesc("Storyboard"))
        , effect(descriptor->createInstance())
        , caption(std::make_unique<CBenchCaption>(effect.get()))
    {
        caption->applyCaptionContext(CVxString::fromLatin1("C"));
        caption->applyCaptionRenderer(CVxString::fromLatin1("N"));
        caption->applyCaptionInAnimation(CVxString::fromLatin1("I"));
        caption->applyCaptionOutAnimation(CVxString::fromLatin1("O"));
        std::vector<SVxCaptionComplexRenderParam> spans;
        for (int i = 0; i < 6; ++i)
            spans.push_back(
                { CVxString::fromLatin1("color"), i * 2, i * 2 + 2, CVxVariant(SVxColor { 1, 0.5f, 0, 1 }) });
        spans.push_back({ CVxString::fromLatin1("rendererId"), 0, 6, CVxVariant(CVxString::fromLatin1("N")) });
        caption->setComplexRenderParams(spans);
    }
    ~SBenchCaption()
    {
        caption.reset();
        effect->detachEffect(nullptr);
    }
    SBenchCaption(const SBenchCaption&) = delete;
    SBenchCaption& operator=(const SBenchCaption&) = delete;

    CVxString description() const { return effect->getStringParam("Description String"); }

    std::unique_ptr<CVxAppFxDesc> descriptor;
    CVxRefPtr<CVxAppFxInstance> effect;
    std::unique_ptr<CBenchCaption> caption;
};

void BM_CaptionEdit_Vx(benchmark::State& state)
{
    SBenchCaption bench;
    CBenchCaption& caption = *bench.caption;
    const CVxString texts[2]
        = { CVxString::fromLatin1("Typing a caption!"), CVxString::fromLatin1("Typing a caption?") };
    const SVxColor colors[2] = { { 1, 1, 0, 1 }, { 0, 1, 1, 1 } };
    const std::int64_t bytes = bench.description().toUtf8().size();
    CBenchClock clock;
    int turn = 0;
    for (auto _ : state) {
        caption.setText(texts[turn]);
        caption.setTextColor(colors[turn]);
        turn ^= 1;
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    benchRecordFigure("caption-edit-vx", clock.cpuSeconds() / double(state.iterations()));
}

void BM_CaptionEdit_QtCopy(benchmark::State& state)
{
    const QString description = QString::fromUtf8(SBenchCaption().description().toUtf8().constData());
    CBenchClock clock;
    for (auto _ : state) {
        QString copy;
        QXmlStreamWriter writer(&copy);
        QXmlStreamReader reader(description);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError())
                break;
            writer.writeCurrentToken(reader);
        }
        benchmark::DoNotOptimize(copy);
        if (reader.hasError())
            state.SkipWithError("the description did not read");
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(description.toUtf8().size()));
    benchRecordFigure("caption-edit-qt", clock.cpuSeconds() / double(state.iterations()));
    benchReportRatio(state, "vx/qt", "caption-edit-vx", "caption-edit-qt");
}

} // namespace

BENCHMARK(BM_CaptionEdit_Vx)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaptionEdit_QtCopy)->Unit(benchmark::kMicrosecond);
