// Reads arbitrary bytes as an "fxParams" element into effects of every parameter type (a plain
// one, a mask effect, the positioner), then writes what was read, reads that into a new effect and
// writes again: the two writes must be the same, whatever the first input held.
#include "CTNEveryTypeFxDesc.h"
#include "CTNFilter.h"
#include "CVxAppFxInstance.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNFxParamsElement.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct SEffect {
    explicit SEffect(const CTNEveryTypeFxDesc& desc)
        : instance(desc.createInstance())
        , filter(QStringLiteral("fx"))
    {
        filter.setInstance(instance.get());
    }
    ~SEffect() { instance->detachEffect(nullptr); }
    CVxRefPtr<CVxAppFxInstance> instance;
    CTNFilter filter;
};

void read(const QByteArray& bytes, CTNFilter& filter)
{
    CVxXmlStreamReader reader(CVxByteArray::fromRawData(bytes.constData(), bytes.size()));
    if (reader.readNextStartElement())
        readFxParams(reader, &filter);
}

QByteArray written(CVxAppFxInstance* instance)
{
    CVxByteArray bytes;
    CVxXmlStreamWriter writer(&bytes);
    writeFxParams(writer, instance, false, false);
    return bytes.toQByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CTNEveryTypeFxDesc descriptors[]
        = { CTNEveryTypeFxDesc("Test Fx"), CTNEveryTypeFxDesc("Shape Mask"), CTNEveryTypeFxDesc("Positioner") };
    if (size == 0)
        return 0;
    const CTNEveryTypeFxDesc& desc = descriptors[data[0] % 3];
    const QByteArray input(reinterpret_cast<const char*>(data + 1), int(size - 1));
    SEffect first(desc);
    read(input, first.filter);
    const QByteArray once = written(first.instance.get());
    SEffect second(desc);
    read(once, second.filter);
    const QByteArray twice = written(second.instance.get());
    if (twice != once) {
        std::fprintf(stderr, "first write:\n%s\nsecond write:\n%s\n", once.constData(), twice.constData());
        std::abort();
    }
    return 0;
}
