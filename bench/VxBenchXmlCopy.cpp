#include "VxBenchXmlCopy.h"

bool benchCopyXmlElements(QXmlStreamReader& reader, QVector<QString>& copies, double* numbers)
{
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        copies.push_back(reader.name().toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            copies.push_back(attribute.name().toString());
            copies.push_back(attribute.value().toString());
            bool number = false;
            const double value = numbers ? attribute.value().toDouble(&number) : 0.0;
            if (number)
                *numbers += value;
        }
    }
    return !reader.hasError();
}
