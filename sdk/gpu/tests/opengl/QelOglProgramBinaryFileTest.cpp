#include "QelOglProgramBinaryFile_p.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

SQelOglProgramBinaryOrigin origin(const char* vendor, const char* renderer, const char* version, std::uint32_t kind = 1)
{
    SQelOglProgramBinaryOrigin made;
    made.contextKind = kind;
    made.vendor = vendor;
    made.renderer = renderer;
    made.version = version;
    return made;
}

std::uint32_t wordAt(const CVxByteArray& file, std::size_t offset)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData() + offset);
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

void putWord(CVxByteArray& file, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file.data()[offset + std::size_t(i)] = char(value >> (8 * i));
}

const SQelOglProgramBinaryOrigin kMesa = origin("Mesa", "llvmpipe", "4.5 (Core Profile) Mesa 22.3.6");

// A file of the origin whose binary is "BIN!" in format 0x8740.
CVxByteArray fileOf(const SQelOglProgramBinaryOrigin& from)
{
    CVxByteArray file = QelMakeOglProgramBinaryFile(from, 4);
    std::memcpy(file.data() + QelOglProgramBinaryOffset(from), "BIN!", 4);
    QelStoreOglProgramBinaryFormat(file, from, 0x8740);
    return file;
}

} // namespace

TEST(QelOglProgramBinaryFileTest, TheHeaderIsLaidOutWordByWordAndPaddedToFourBytes)
{
    struct SCase {
        const char* vendor;
        const char* renderer;
        const char* version;
        std::size_t binaryOffset;
    };
    const SCase cases[] = {
        // 40 + 4 + 8 + 4 is a multiple of 4: the binary follows the length field at once.
        { "Mesa", "llvmpipe", "4.50", 56 },
        { "Mesa", "llvmpipe", "4.5", 56 },
        { "Mesa", "llvmpipe", "4.", 56 },
        { "Mesa", "llvmpipe", "4", 56 },
        { "", "", "", 40 },
    };
    for (const SCase& c : cases) {
        const SQelOglProgramBinaryOrigin from = origin(c.vendor, c.renderer, c.version, 3);
        const CVxByteArray file = fileOf(from);
        SCOPED_TRACE(c.version);
        EXPECT_EQ(QelOglProgramBinaryOffset(from), c.binaryOffset);
        ASSERT_EQ(std::size_t(file.size()), c.binaryOffset + 4);
        EXPECT_EQ(wordAt(file, 0), 20999u);
        EXPECT_EQ(wordAt(file, 4), 2u);
        EXPECT_EQ(wordAt(file, 8), 0x03000600u);
        EXPECT_EQ(wordAt(file, 12), 8u);
        EXPECT_EQ(wordAt(file, 16), 3u);
        const std::size_t v = std::strlen(c.vendor);
        const std::size_t r = std::strlen(c.renderer);
        const std::size_t s = std::strlen(c.version);
        EXPECT_EQ(wordAt(file, 20), v);
        EXPECT_EQ(std::string(file.constData() + 24, v), c.vendor);
        EXPECT_EQ(wordAt(file, 24 + v), r);
        EXPECT_EQ(std::string(file.constData() + 28 + v, r), c.renderer);
        EXPECT_EQ(wordAt(file, 28 + v + r), s);
        EXPECT_EQ(std::string(file.constData() + 32 + v + r, s), c.version);
        EXPECT_EQ(wordAt(file, 32 + v + r + s), 0x8740u);
        EXPECT_EQ(wordAt(file, 36 + v + r + s), 4u);
        for (std::size_t pad = 40 + v + r + s; pad < c.binaryOffset; ++pad)
            EXPECT_EQ(file.at(int(pad)), '\0');
        EXPECT_EQ(std::string(file.constData() + c.binaryOffset, 4), "BIN!");
    }
}

TEST(QelOglProgramBinaryFileTest, AFileOfTheCurrentContextGivesItsBinary)
{
    const CVxByteArray file = fileOf(kMesa);
    SQelOglProgramBinaryPayload payload;
    ASSERT_EQ(QelCheckOglProgramBinaryFile(file, kMesa, payload), EQelOglProgramBinaryCheck::Usable);
    EXPECT_EQ(payload.format, 0x8740u);
    EXPECT_EQ(payload.size, 4u);
    EXPECT_EQ(payload.data, file.constData() + QelOglProgramBinaryOffset(kMesa));
}

TEST(QelOglProgramBinaryFileTest, EveryHeaderFieldAndLengthIsChecked)
{
    const std::size_t lengths = std::size_t(kMesa.vendor.size() + kMesa.renderer.size() + kMesa.version.size());
    struct SCase {
        const char* what;
        std::function<void(CVxByteArray&)> damage;
        EQelOglProgramBinaryCheck expected;
    };
    const SCase cases[] = {
        { "eleven bytes", [](CVxByteArray& file) { file.resize(11); }, EQelOglProgramBinaryCheck::TooSmall },
        { "empty", [](CVxByteArray& file) { file.resize(0); }, EQelOglProgramBinaryCheck::TooSmall },
        { "magic", [](CVxByteArray& file) { putWord(file, 0, 20998); }, EQelOglProgramBinaryCheck::WrongMagic },
        { "magic of twelve bytes",
            [](CVxByteArray& file) {
                file.resize(12);
                putWord(file, 0, 1);
            },
            EQelOglProgramBinaryCheck::WrongMagic },
        { "twelve bytes", [](CVxByteArray& file) { file.resize(12); }, EQelOglProgramBinaryCheck::Mismatch },
        { "version", [](CVxByteArray& file) { putWord(file, 4, 3); }, EQelOglProgramBinaryCheck::Mismatch },
        { "identity", [](CVxByteArray& file) { putWord(file, 8, 0x03000601); }, EQelOglProgramBinaryCheck::Mismatch },
        { "constant", [](CVxByteArray& file) { putWord(file, 12, 4); }, EQelOglProgramBinaryCheck::Mismatch },
        { "context kind", [](CVxByteArray& file) { putWord(file, 16, 0); }, EQelOglProgramBinaryCheck::Mismatch },
        { "vendor length", [](CVxByteArray& file) { putWord(file, 20, 3); }, EQelOglProgramBinaryCheck::Mismatch },
        { "vendor length beyond the file", [](CVxByteArray& file) { putWord(file, 20, 0xFFFFFFFF); },
            EQelOglProgramBinaryCheck::Mismatch },
        { "vendor text", [](CVxByteArray& file) { file.data()[24] = 'm'; }, EQelOglProgramBinaryCheck::Mismatch },
        { "renderer text", [](CVxByteArray& file) { file.data()[28 + 4] = 'L'; }, EQelOglProgramBinaryCheck::Mismatch },
        { "version text", [](CVxByteArray& file) { file.data()[32 + 4 + 8] = '3'; },
            EQelOglProgramBinaryCheck::Mismatch },
        { "ends in the strings", [](CVxByteArray& file) { file.resize(30); }, EQelOglProgramBinaryCheck::Mismatch },
        { "ends before the binary length", [lengths](CVxByteArray& file) { file.resize(int(36 + lengths)); },
            EQelOglProgramBinaryCheck::Mismatch },
        { "binary one byte short", [](CVxByteArray& file) { file.resize(file.size() - 1); },
            EQelOglProgramBinaryCheck::Mismatch },
        { "binary length beyond the file", [lengths](CVxByteArray& file) { putWord(file, 36 + lengths, 0xFFFFFFF0); },
            EQelOglProgramBinaryCheck::Mismatch },
    };
    for (const SCase& c : cases) {
        CVxByteArray file = fileOf(kMesa);
        c.damage(file);
        SQelOglProgramBinaryPayload payload;
        EXPECT_EQ(QelCheckOglProgramBinaryFile(file, kMesa, payload), c.expected) << c.what;
    }
}

TEST(QelOglProgramBinaryFileTest, AnotherContextKindOrDriverDoesNotTakeTheFile)
{
    const CVxByteArray core = fileOf(kMesa);
    const SQelOglProgramBinaryOrigin others[] = {
        origin("Mesa", "llvmpipe", "4.5 (Core Profile) Mesa 22.3.6", QelOglProgramBinaryContextKind(false, false)),
        origin("Mesa", "llvmpipe", "4.5 (Core Profile) Mesa 22.3.6", QelOglProgramBinaryContextKind(true, false)),
        // Differs only in length.
        origin("Mesa ", "llvmpipe", "4.5 (Core Profile) Mesa 22.3.6"),
        origin("Mesa", "llvmpipe", "4.5 (Core Profile) Mesa 22.3"),
    };
    for (const SQelOglProgramBinaryOrigin& other : others) {
        SQelOglProgramBinaryPayload payload;
        EXPECT_EQ(QelCheckOglProgramBinaryFile(core, other, payload), EQelOglProgramBinaryCheck::Mismatch)
            << other.vendor.constData() << "/" << other.version.constData() << "/" << other.contextKind;
    }
    EXPECT_EQ(QelOglProgramBinaryContextKind(false, true), 1u);
    EXPECT_EQ(QelOglProgramBinaryContextKind(true, false), 2u);
}

TEST(QelOglProgramBinaryFileTest, OnlySoftwareRenderersNameTheirFilesByProcessorCount)
{
    const CVxByteArray key = "0123456789abcdef0123456789abcdef01234567";
    struct SCase {
        const char* renderer;
        int processors;
        const char* name;
    };
    const SCase cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", 2, "0123456789abcdef0123456789abcdef01234567.2" },
        { "llvmpipe (LLVM 15.0.6, 256 bits)", 16, "0123456789abcdef0123456789abcdef01234567.16" },
        { "softpipe", 8, "0123456789abcdef0123456789abcdef01234567.8" },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 8, "0123456789abcdef0123456789abcdef01234567" },
        { "", 8, "0123456789abcdef0123456789abcdef01234567" },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QelOglProgramBinaryFileName(key, c.renderer, c.processors), CVxByteArray(c.name)) << c.renderer;
}
