/*
 * Turns XML text into particle descriptions for tests and hands back what was logged meanwhile.
 * ReadEmitter wraps its emitter with System and passes the whole text to Read, while TakeLogged
 * drains the record list.
 */
#include "ParticleTest.h"

#include "CreateParticleSystemDesc.h"
#include "CVxXmlStreamReader.h"

void ParticleTest::SetUp()
{
    LoggerTest::SetUp();
    VxSetLogToFile(true);
}

std::unique_ptr<SVxParticleSystemDesc> ParticleTest::Read(const std::string& xml)
{
    CVxXmlStreamReader reader(CVxByteArray(xml.data(), int(xml.size())));
    while (!reader.atEnd()) {
        if (reader.readNext() == CVxXmlStreamReader::StartElement
            && reader.name() == CVxLatin1String("particleSystem"))
            return CreateParticleSystemDesc(nullptr, reader);
    }
    // Does not stop the test, so callers still have to expect the null that follows.
    ADD_FAILURE() << "no particleSystem in " << xml;
    return nullptr;
}

std::string ParticleTest::System(const std::string& emitters)
{
    return "<particleSystem sceneWidth=\"200\" sceneHeight=\"100\">" + emitters + "</particleSystem>";
}

std::unique_ptr<SVxParticleSystemDesc> ParticleTest::ReadEmitter(const std::string& attributes, const std::string& children)
{
    // Starts with a space to stay apart from the caller's last attribute.
    const std::string source = attributes.find("source=") == std::string::npos ? " source=\"a.png\"" : "";
    return Read(System("<emitter " + attributes + source + ">" + children + "</emitter>"));
}

std::string ParticleTest::TakeLogged()
{
    std::string all;
    for (const std::string& record : fileRecords())
        all += record + "\n";
    // Emptied so that the next call returns only later records.
    fileRecords().clear();
    return all;
}
