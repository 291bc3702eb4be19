/*
 * Opens the source nodes of small graphs and checks which of them yield a picture. The fixture
 * saves a two-coloured image in a temporary folder and builds graph text from a list of source
 * strings. Open then gets a node, the folder's prefix and the effect's inputs. Its two ways of
 * giving no picture are kept apart: an input number that does not exist still returns true, while
 * a file that is refused or cannot be read returns false and is logged.
 */
#include "CVxGraphSourcePictures.h"
#include "GpuEffectTest.h"
#include "VxLoadGraphDescription.h"
#include "VxPixelFormat.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Source nodes of a graph read from text, opened on the real OpenGL back end.
class CVxGraphSourcePicturesTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // Red on the left, blue on the right.
        QImage picture(32, 16, QImage::Format_RGBA8888);
        picture.fill(Qt::red);
        QPainter painter(&picture);
        painter.fillRect(16, 0, 16, 16, Qt::blue);
        // The painter has to let go of the image before it is written to the file.
        painter.end();
        ASSERT_TRUE(picture.save(m_folder.filePath("pic.png")));
        // Ends in a slash because file names are appended to it directly.
        m_prefix = CVxString::fromUtf8((m_folder.path() + "/").toUtf8().constData());
    }

    // A graph whose source nodes have the given sources, in order.
    std::unique_ptr<CVxGraph> SourcesOf(const std::vector<std::string>& sources)
    {
        // The nodes are named "s0", "s1" and so on, so the default output exists as soon as the
        // list has one entry. Sources go into the XML unescaped and must not contain quotes, "&"
        // or "<".
        std::string text = R"(<graph defaultOutputNodePin="s0"><nodeTable>)";
        for (std::size_t i = 0; i < sources.size(); ++i)
            text += "<sourceNode id=\"s" + std::to_string(i) + "\" source=\"" + sources[i] + "\"/>";
        text += "</nodeTable></graph>";
        return LoadGraphDescriptionString(m_data.get(), CVxString::fromUtf8(text.c_str()));
    }

    QTemporaryDir m_folder;
    CVxString m_prefix;
    CVxRefPtr<CVxGraphRendererData> m_data { new CVxGraphRendererData };
};

TEST_F(CVxGraphSourcePicturesTest, FilesOfTheResourceFolderAndInputsGivePictures)
{
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(8, 8, { 0, 1, 0, 1 }));
    // One input only, and sources count from 1: ":1" means inputs[0], while ":2" and ":0" lie
    // outside.
    IVxVideoFrame* const inputs[] = { input.get() };
    const auto graph = SourcesOf({ "pic.png", ":1", ":2", ":0", ":x" });
    ASSERT_NE(graph, nullptr);
    CVxGraphSourcePictures pictures(manager.get());
    const auto& nodes = graph->sourceNodes();

    CVxComPtr<IVxVideoFrame> picture;
    ASSERT_TRUE(pictures.Open(*nodes[0], m_prefix, 0, inputs, 1, &picture));
    ASSERT_NE(picture.get(), nullptr);
    EXPECT_EQ(picture->GetPixelFormat(), VxPixelFormatTextureRGBA8);
    const SCpuImage read = Read(picture.get());
    ASSERT_EQ(read.width, 32);
    ASSERT_EQ(read.height, 16);
    // The colours meet at column 16. Columns 4 and 28 are far enough from it that filtering cannot
    // mix them. Channel 0 is red and channel 2 is blue.
    EXPECT_NEAR(read.at(4, 8)[0], 1.0f, 0.01f);
    EXPECT_NEAR(read.at(28, 8)[2], 1.0f, 0.01f);
    EXPECT_NEAR(read.at(28, 8)[0], 0.0f, 0.01f);

    ASSERT_TRUE(pictures.Open(*nodes[1], m_prefix, 0, inputs, 1, &picture));
    // The input comes back as the same frame, not as a copy.
    EXPECT_EQ(picture.get(), input.get());
    // Input numbers the effect lacks give no picture, but the frame goes on.
    for (std::size_t i = 2; i < nodes.size(); ++i) {
        // In the first round "picture" still holds the input from the step above, so null shows
        // that Open also clears what the caller passed in.
        EXPECT_TRUE(pictures.Open(*nodes[i], m_prefix, 0, inputs, 1, &picture)) << i;
        EXPECT_EQ(picture.get(), nullptr) << i;
    }
}

TEST_F(CVxGraphSourcePicturesTest, NamesOutsideTheFolderAndMissingFilesGiveNoPicture)
{
    // The resource folder is a folder below the picture, so only the guard keeps it from being read.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("res"));
    const CVxString prefix = m_prefix + CVxString("res/");
    const std::string outside = m_folder.filePath("pic.png").toStdString();
    // Refused names are logged as the graph wrote them, before any folder is added; names that
    // pass but have no file are logged with the full prefix. "sub/../../pic.png" begins
    // harmlessly, yet its second ".." leaves "res" and would reach the real picture.
    const struct {
        std::string source;
        std::string named;
    } refused[] = {
        { "../pic.png", "../pic.png" },
        { "sub/../../pic.png", "sub/../../pic.png" },
        { "..\\pic.png", "..\\pic.png" },
        { outside, outside },
        { "missing.png", prefix.toStdString() + "missing.png" },
        { "missing.CAF", prefix.toStdString() + "missing.CAF" },
    };
    std::vector<std::string> sources;
    for (const auto& entry : refused)
        sources.push_back(entry.source);
    const auto graph = SourcesOf(sources);
    ASSERT_NE(graph, nullptr);
    CVxGraphSourcePictures pictures(manager.get());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        CVxComPtr<IVxVideoFrame> picture;
        // Starts as true, so that false must come from the call.
        bool opened = true;
        const std::string log
            = debugOutputOf([&] { opened = pictures.Open(*graph->sourceNodes()[i], prefix, 0, nullptr, 0, &picture); });
        EXPECT_FALSE(opened) << sources[i];
        EXPECT_EQ(picture.get(), nullptr);
        EXPECT_NE(log.find("Failed to read source image file: " + refused[i].named + "\n"), std::string::npos) << log;
    }
}

} // namespace
