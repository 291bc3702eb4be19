// A generated 5 MB particle description of emitters with every attribute, shapes, animations and
// sub-emitters read into its records beside QXmlStreamReader walking the same document: its bare
// tokens, and its tokens with every attribute copied and every number converted.
#include "CVxXmlStreamReader.h"
#include "CreateParticleSystemDesc.h"
#include "VxBenchFigures.h"
#include "VxBenchXmlCopy.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A lower bound of 5,242,880 bytes: the document ends with the first emitter that reaches it, plus
// the closing tag.
constexpr std::size_t kParticleDocumentBytes = 5 * 1024 * 1024;

// Only the name and the width depend on the index: 73 gives name="e73" and width="43", as 20 + 73
// % 50 = 43. The widths therefore stay between 20 and 69. Each emitter carries one subEmitter,
// which the Vx row relies on in its check.
std::string particleEmitter(int index)
{
    const std::string n = std::to_string(index);
    return "<emitter name=\"e" + n + "\" width=\"" + std::to_string(20 + index % 50)
        + "\" height=\"30\" offsetX=\"1.5\" offsetY=\"-2.25\" emitRate=\"120\" lifeSpan=\"1500\" "
          "lifeSpanVariation=\"250\" maximumEmitted=\"400\" size=\"12.5\" sizeVariation=\"2\" endSize=\"4\" "
          "velocityFromMovement=\"0.25\" source=\"spark.png, glow.png\" randomSource=\"true\" entryEffect=\"scale\" "
          "color=\"1,0.75,0.5,1\" colorVariation=\"0.1\" redVariation=\"0.05\" alpha=\"0.9\" alphaVariation=\"0.1\" "
          "autoRotation=\"0\" rotation=\"15\" rotationVariation=\"5\" rotationVelocity=\"30\">"
          "<velocity type=\"angle\" angle=\"90\" angleVariation=\"30\" magnitude=\"80\" magnitudeVariation=\"20\"/>"
          "<acceleration type=\"point\" x=\"0\" y=\"-40\" yVariation=\"5\"/>"
          "<shape type=\"ellipse\" fill=\"true\"/>"
          "<animation name=\"color\"><key time=\"0\" value=\"1,1,1,1\"/><key time=\"50\" value=\"1,0.5,0,1\"/>"
          "<key time=\"100\" value=\"0.5,0,0,0\"/></animation>"
          "<animation name=\"size\"><key time=\"0\" value=\"1\"/><key time=\"100\" value=\"2.5\"/></animation>"
          "<subEmitter source=\"smoke.png\" burstMode=\"1\" burstCount=\"8\" lifeSpan=\"600\" width=\"-1\" "
          "height=\"-1\"><velocity type=\"point\" xVariation=\"20\" yVariation=\"20\"/>"
          "<condition mode=\"life\" threshold=\"75\"/></subEmitter></emitter>";
}

const std::string& particleDocument()
{
    // Built once, on the first call, and shared by the three rows, so that they read identical
    // bytes and generating the text happens outside their loops.
    static const std::string document = [] {
        std::string text = "<particleSystem sceneWidth=\"1280\" sceneHeight=\"720\">";
        for (int index = 0; text.size() < kParticleDocumentBytes; ++index)
            text += particleEmitter(index);
        return text + "</particleSystem>";
    }();
    return document;
}

void BM_ParticleDescription_Vx(benchmark::State& state)
{
    const std::string& document = particleDocument();
    // The document is static, so its data outlives this array, and its size of little more than 5
    // MiB fits an int.
    const CVxByteArray bytes = CVxByteArray::fromRawData(document.data(), int(document.size()));
    const CBenchClock clock;
    for (auto _ : state) {
        // A reader works through its input once, so each iteration needs a new one; making it is
        // part of the timed work.
        CVxXmlStreamReader reader(bytes);
        // Two tokens are taken first, in QXmlStreamReader's order the start of the document and
        // then the particleSystem start tag, so that the description is read from the root element
        // on.
        reader.readNext();
        reader.readNext();
        const std::unique_ptr<SVxParticleSystemDesc> description = CreateParticleSystemDesc(nullptr, reader);
        // A cheap check of the first emitter only. The emptiness test must come first, as it
        // guards the access to emitters[0]. The description is freed at the end of each iteration,
        // so its release is timed too.
        if (description->emitters.empty() || description->emitters[0]->subEmitters.empty())
            state.SkipWithError("the description lost emitters");
        benchmark::DoNotOptimize(description.get());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
    // CPU seconds per iteration, under the name that both Qt rows give as the upper part of their
    // ratio; a renamed figure must be changed there as well.
    benchRecordFigure("particle-description-vx", clock.cpuSeconds() / double(state.iterations()));
}

void BM_ParticleDescription_Qt(benchmark::State& state)
{
    benchRunQtXmlCopyRow(state, particleDocument(), "particle-description-qt");
    benchReportRatio(state, "vx/qt", "particle-description-vx", "particle-description-qt");
}

void BM_ParticleDescription_QtTokens(benchmark::State& state)
{
    benchRunQtXmlTokensRow(state, particleDocument(), "particle-description-qt-tokens");
    benchReportRatio(state, "vx/qt", "particle-description-vx", "particle-description-qt-tokens");
}

} // namespace

// Benchmarks run in the order they are registered by default, so this row stays first: its figure
// has to be recorded before the Qt rows form their ratios.
BENCHMARK(BM_ParticleDescription_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticleDescription_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticleDescription_QtTokens)->Unit(benchmark::kMillisecond);
