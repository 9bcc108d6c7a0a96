#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/TASDb.h"

namespace vosk {

// Opens the archive when it is not open yet and hands every record of one kind, inflated, to
// Decode(record, bytes, reason), in archive order. The first record that cannot be read or
// decoded stops the walk; Error then names the file, the record and the fault.
template<typename Decode>
bool LoadRecordsOfKind(TASDb& archive, RecordKind kind, std::string& error, Decode&& decode)
{
    error.clear();
    if (!archive.IsOpen() && !archive.Open()) {
        error = archive.LastError();
        return false;
    }
    std::vector<uint8_t> bytes;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        const TASDbRecord& record = archive.Record(i);
        if (record.Kind != kind)
            continue;
        if (!archive.ReadRecord(i, bytes)) {
            error = archive.LastError();
            return false;
        }
        std::string reason;
        if (!decode(record, bytes, reason)) {
            error = archive.FileName() + ": record " + std::to_string(i) + " \"" + record.Key + "\": " + reason;
            return false;
        }
    }
    return true;
}

} // namespace vosk
