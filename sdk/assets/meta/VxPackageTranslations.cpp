/*
 * Fills a package's translation table from either meta format and looks texts up in it. Both
 * readers only collect the four texts of an entry and pass them to addEntry, which alone decides
 * what is stored, so the two formats follow the same rules. The language matters only while
 * reading: after a change of language the table has to be read again.
 */
#include "VxPackageTranslations.h"

#include "CVxJsonArray.h"
#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "CVxXmlStreamReader.h"
#include "VxXmlChildElements_p.h"

namespace {

// The readers fill this by position, and all four fields have the same type, so a changed order
// here would compile and swap the texts.
struct STranslationEntry {
    CVxString targetLanguage;
    CVxString originalText;
    CVxString targetText;
    CVxString defaultText;
};

void addEntry(const STranslationEntry& entry, VxTranslationMap& translations, const CVxString& language)
{
    // With "fr", "Bleu" and "Blue" as target language, target text and default text, French gets
    // "Bleu" and any other language "Blue". An entry for the right language with an empty target
    // text is dropped and does not fall back to its default text.
    const CVxString& text = entry.targetLanguage == language ? entry.targetText : entry.defaultText;
    if (entry.originalText.isEmpty() || text.isEmpty())
        return;
    // emplace leaves an existing key alone, so an earlier entry for another language keeps its
    // default text even when a later one targets this language.
    translations.emplace(entry.originalText, text);
}

} // namespace

void readJsonTranslations(const CVxJsonArray& entries, VxTranslationMap& translations, const CVxString& language)
{
    translations.clear();
    for (int i = 0; i < entries.size(); ++i) {
        const CVxJsonObject entry = entries.at(i).toObject();
        addEntry({ entry.value(CVxLatin1String("targetLanguage")).toString(),
                     entry.value(CVxLatin1String("originalText")).toString(),
                     entry.value(CVxLatin1String("targetText")).toString(),
                     entry.value(CVxLatin1String("defaultText")).toString() },
            translations, language);
    }
}

void readXmlTranslations(CVxXmlStreamReader& reader, VxTranslationMap& translations, const CVxString& language)
{
    translations.clear();
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("entry")) {
            const CVxXmlStreamAttributes attributes = reader.attributes();
            addEntry({ attributes.value(CVxLatin1String("targetLanguage")).toString(),
                         attributes.value(CVxLatin1String("originalText")).toString(),
                         attributes.value(CVxLatin1String("targetText")).toString(),
                         attributes.value(CVxLatin1String("defaultText")).toString() },
                translations, language);
        }
        // Needed for "entry" too, as reading attributes does not move the reader: without the skip
        // the child's own end tag would be taken for the end of "translation" and stop the walk.
        reader.skipCurrentElement();
        return true;
    });
}

CVxString translatedText(const VxTranslationMap& translations, const CVxString& text)
{
    const auto found = translations.find(text);
    return found == translations.end() ? text : found->second;
}
