/*
 * Builds the Hungarian refusal, error and gone texts of the save sections by joining fixed phrases
 * around a record phrase. RecordOfId forms that phrase from the id text and the record's name, and
 * RecordGoneText is GoneRecordText over it.
 */
#include "views/frame/RecordSaveTexts.h"

#include "common/OperatorSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/SaveTexts.h"

namespace {

// "0000000042 azonosítójú cég"
std::string RecordOfId(std::uint32_t id, std::string_view record) {
    return IdText(id) + " azonosítójú " + std::string(record);
}

} // namespace

std::string RecordInUseQuestion(std::uint32_t id, std::string_view record, std::string_view name) {
    // The record's name goes in parentheses after the id phrase, and a newline splits the reason
    // from the refusal question tail.
    return "A(z) " + RecordOfId(id, record) + " (" + std::string(name) +
           ") nem törölhető,\nmert a teljes adatbázis máshol is hivatkozik rá!" + kRefusalQuestionTail;
}

std::string RecordDeleteErrorText(std::uint32_t id, std::string_view record) {
    return "Hiba történt a(z) " + RecordOfId(id, record) + " törlése közben (QUERY)!";
}

std::string RecordUpdateErrorText(std::uint32_t id, std::string_view record) {
    return "Hiba történt a(z) " + RecordOfId(id, record) + " módosítása közben (QUERY)!";
}

std::string RecordInsertErrorText(std::string_view record) {
    return "Hiba történt egy új " + std::string(record) + " hozzáadása közben (QUERY)!";
}

std::string GoneRecordText(std::string_view namedRecord) {
    return "A(z) " + std::string(namedRecord) + " már nem létezik, időközben törölték!";
}

std::string RecordGoneText(std::uint32_t id, std::string_view record) {
    return GoneRecordText(RecordOfId(id, record));
}

std::string OperatorPersonText() {
    // The linked user's name is used unless it equals kNotAvailable, in which case the login name
    // stands in.
    return g_operatorPersonName != kNotAvailable ? g_operatorPersonName : g_operatorName;
}
