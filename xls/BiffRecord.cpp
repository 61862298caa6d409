/*
 * Writes BIFF8 records into a byte string: the generic type-and-length header, and the BOF and EOF
 * records that open and close a substream.
 */
#include "xls/BiffRecord.h"

#include "xls/ByteOrder.h"

#include <cassert>

void AppendBiffRecord(std::string& stream, std::uint16_t type, std::string_view data) {
    assert(data.size() <= biff::kMaxRecordData);
    AppendUint16(stream, type);
    // The length field is 16 bits; the assert keeps data within the limit the cast can hold.
    AppendUint16(stream, static_cast<std::uint16_t>(data.size()));
    stream += data;
}

void AppendBofRecord(std::string& stream, std::uint16_t substream) {
    std::string data;
    AppendUint16(data, 0x0600); // BIFF8
    AppendUint16(data, substream);
    AppendUint16(data, 0x0DBB); // build
    AppendUint16(data, 0x07CC); // year 1996
    AppendUint32(data, 0);      // file history
    AppendUint32(data, 6);      // lowest version that reads every record
    AppendBiffRecord(stream, biff::kBof, data);
}

void AppendEofRecord(std::string& stream) {
    AppendBiffRecord(stream, biff::kEof, {});
}
