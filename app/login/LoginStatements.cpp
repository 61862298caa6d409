/*
 * Builds the SQL text of each query and insert made during login as plain strings; nothing here
 * runs them. Free text is spliced in only through EscapeSqlString inside single quotes, table
 * names only through QuotedIdentifier, and numbers through std::to_string. Each builder is
 * therefore self-contained and can be called in any order.
 */
#include "app/login/LoginStatements.h"

#include "common/SqlText.h"

// Doubles each backquote so the name cannot close the quoting early: a`b becomes `a``b`.
std::string QuotedIdentifier(std::string_view name) {
    std::string quoted = "`";
    for (const char c : name) {
        quoted += c;
        if (c == '`')
            quoted += '`';
    }
    return quoted + "`";
}

std::string DatabaseVersionStatement() {
    return "SELECT `version` FROM `version` WHERE `name`='database' LIMIT 1";
}

std::string ServerVersionStatement() {
    return "SELECT `version` FROM `version` WHERE `name`='server' LIMIT 1";
}

std::string OperatorStatement(std::string_view login) {
    // The escaped literal is built once and used three times: for the hashed LDAP match, for the
    // name match and for the ordering.
    const std::string literal = "'" + EscapeSqlString(login) + "'";
    // The LEFT JOINs keep an operator whose user, firm or right template row is missing, and
    // IFNULL then supplies fixed texts and zero rights. Each config subquery gives one value or
    // NULL.
    return "SELECT DISTINCT i.id, i.userId, IFNULL(u.name, '<n/a>'), i.firmId, IFNULL(f.name, '<nem tartozik "
           "céghez>'), "
           "IFNULL(rt.eventListCols, 0), IFNULL(rt.rights, 0), IFNULL(rt.rightsEditor, 0), i.columnWidths, "
           "i.name, "
           "i.language, i.visibleWindowFlags, "
           "(SELECT `value` FROM `config` WHERE `name`='depositRoundTo' LIMIT 1), "
           "(SELECT `value` FROM `config` WHERE `name`='depositCurrency' LIMIT 1), "
           "(SELECT `value` FROM `config` WHERE `name`='guestDontPopupPayInWindow' LIMIT 1), rt.id "
           "FROM `installers` i LEFT JOIN `users` u ON i.userId = u.id LEFT JOIN `firms` f ON i.firmId = "
           "f.id "
           "LEFT JOIN `righttemplates` rt ON i.rightTemplateId = rt.id "
           "WHERE i.ldapUserName = SRVHashPersonalData(" +
           literal + ") OR i.name = " + literal + " ORDER BY (i.name = " + literal + ") DESC, i.id ASC";
}

std::string LoginEventStatement(std::string_view note) {
    return "INSERT INTO `eventlist` (`time`, `event`, `note`) VALUES (NOW(), '26', '" +
           EscapeSqlString(note) + "')";
}

std::string LanguageTextsStatement(std::string_view tableName) {
    return "SELECT DISTINCT `id`, `title` FROM " + QuotedIdentifier(tableName);
}

std::string OperatorDoorGroupStatement(std::uint32_t operatorUserId) {
    // The id goes in as decimal digits, so it needs no quoting.
    return "SELECT `doorGroupId` FROM `users` WHERE `id`=" + std::to_string(operatorUserId) + " LIMIT 1";
}

std::string DoorsStatement() {
    return "SELECT `id`, `name` FROM `doors` ORDER BY ((`id` >> 9) & 0x3ff), (`id` & 0xff), ((`id` >> 8) & "
           "0x01) | "
           "((`id` >> 18) & 0x0e) ASC";
}

std::string GuestPreferenceStatement() {
    return "SELECT `value` FROM `config` WHERE `name`='guestPreferenceList' LIMIT 1";
}

std::string LanguageTablesStatement() {
    return "SHOW TABLES LIKE 'lang_%'";
}

std::string LanguageTitleStatement(std::string_view tableName) {
    return "SELECT `title` FROM " + QuotedIdentifier(tableName) + " WHERE `id`='lang_title' LIMIT 1";
}
