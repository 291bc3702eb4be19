// Parses arbitrary bytes as JSON; whatever parses is written and parsed again until the text is
// stable (the second round, since "-0" is read back as the inline integer 0), and its members are
// read back through the value classes.
#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"

#include <cstdint>
#include <cstdlib>

namespace {

void readAll(const CVxJsonValue& value, int depth)
{
    if (depth > 2000)
        return;
    if (value.type() == CVxJsonValue::Array) {
        const CVxJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            readAll(array.at(i), depth + 1);
        return;
    }
    if (value.type() == CVxJsonValue::Object) {
        CVxJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (object.value(it.key()).type() != it.value().type())
                std::abort();
            readAll(it.value(), depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray input(reinterpret_cast<const char*>(data), int(size));
    CVxJsonParseError error;
    const CVxJsonDocument document = CVxJsonDocument::fromJson(input, &error);
    if (document.isNull()) {
        if (error.error == CVxJsonParseError::NoError || error.offset < 0 || error.offset > int(size))
            std::abort();
        return 0;
    }
    const CVxByteArray twice = CVxJsonDocument::fromJson(document.toJson()).toJson();
    if (CVxJsonDocument::fromJson(twice).toJson() != twice)
        std::abort();
    readAll(CVxJsonValue(document.object()), 0);
    return 0;
}
