#include "XmlTokenStream.h"

#include <gtest/gtest.h>

namespace {

std::string utf8(const CVxStringRef& ref)
{
    const CVxByteArray bytes = ref.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::string startTag(const CVxXmlStreamReader& reader)
{
    std::string line = "<" + utf8(reader.qualifiedName());
    const CVxXmlStreamAttributes attributes = reader.attributes();
    for (int i = 0; i < attributes.size(); ++i) {
        const CVxXmlStreamAttribute& attribute = attributes.at(i);
        line += " " + std::string(attribute.isDefault() ? "*" : "") + utf8(attribute.qualifiedName()) + "="
            + utf8(attribute.value());
    }
    return line + ">";
}

} // namespace

std::string VxXmlCurrentToken(const CVxXmlStreamReader& reader)
{
    switch (reader.tokenType()) {
    case CVxXmlStreamReader::NoToken:
        return "NoToken";
    case CVxXmlStreamReader::Invalid:
        return "ERROR " + std::to_string(reader.error()) + " " + reader.errorString().toStdString();
    case CVxXmlStreamReader::StartDocument:
        return "SD";
    case CVxXmlStreamReader::EndDocument:
        return "ED";
    case CVxXmlStreamReader::StartElement:
        return startTag(reader);
    case CVxXmlStreamReader::EndElement:
        return "</" + utf8(reader.qualifiedName()) + ">";
    case CVxXmlStreamReader::Characters:
        return "C(" + utf8(reader.text()) + ")";
    case CVxXmlStreamReader::Comment:
        return "!(" + utf8(reader.text()) + ")";
    case CVxXmlStreamReader::DTD:
        return "DTD";
    case CVxXmlStreamReader::EntityReference:
        return "&" + utf8(reader.name());
    case CVxXmlStreamReader::ProcessingInstruction:
        return "?(" + utf8(reader.processingInstructionTarget()) + "|" + utf8(reader.processingInstructionData()) + ")";
    }
    return "?";
}

std::string VxXmlTokenStream(CVxXmlStreamReader& reader)
{
    std::string stream;
    // Any document here has far fewer tokens: the bound turns a reader that stops advancing into a
    // failure instead of a hang.
    for (int i = 0; i < 10000; ++i) {
        const CVxXmlStreamReader::TokenType type = reader.readNext();
        stream += (stream.empty() ? "" : " ") + VxXmlCurrentToken(reader);
        if (type == CVxXmlStreamReader::Invalid || type == CVxXmlStreamReader::EndDocument)
            return stream;
    }
    return stream + " ...";
}

std::string VxXmlTokenStream(const std::string& document)
{
    CVxXmlStreamReader reader(CVxByteArray(document.data(), int(document.size())));
    return VxXmlTokenStream(reader);
}

void VxExpectXmlTokenStreams(const SVxXmlDocumentCase* begin, const SVxXmlDocumentCase* end)
{
    for (const SVxXmlDocumentCase* c = begin; c != end; ++c)
        EXPECT_EQ(VxXmlTokenStream(std::string(c->document)), c->tokens) << c->document;
}
