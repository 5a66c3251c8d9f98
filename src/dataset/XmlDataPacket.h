#pragma once

#include "DataSetField.h"

#include <QByteArray>
#include <QVariant>
#include <vector>

// The client-dataset XML data packet: <DATAPACKET Version="2.0"> with the field definitions in
// METADATA/FIELDS and one ROW element per record, a null value being an absent attribute.
class XmlDataPacket {
public:
    struct Content {
        std::vector<FieldDef> fields;
        std::vector<std::vector<QVariant>> rows; // values as the dataset stores them
    };

    static QByteArray write(
        const std::vector<FieldDef> &fields, const std::vector<const std::vector<QVariant> *> &rows);

    // Accepts UTF-8 and Windows-1252 packets (bytes that are not valid UTF-8 are read as
    // Windows-1252 unless the declaration names another encoding). Throws EnsinoError for a
    // malformed, truncated or unsupported packet.
    static Content read(const QByteArray &packet);
};
