#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The literal texts of the save sections whose records have an id, by the Hungarian name of the
// record ("cég", "időzóna"): the refusal question of a record still referred to, and the error texts
// of a failed deletion, update and insert.
std::string RecordInUseQuestion(std::uint32_t id, std::string_view record, std::string_view name);
std::string RecordDeleteErrorText(std::uint32_t id, std::string_view record);
std::string RecordUpdateErrorText(std::uint32_t id, std::string_view record);
std::string RecordInsertErrorText(std::string_view record);
// A record the row was loaded from that another session deleted meanwhile, named as the error texts
// name it ("0000000042 azonosítójú cég", "ABC123 számú jegy").
std::string GoneRecordText(std::string_view namedRecord);
std::string RecordGoneText(std::uint32_t id, std::string_view record);
// Who an operator's event note names: the linked user's name, or the login name when the operator has
// no linked user.
std::string OperatorPersonText();
