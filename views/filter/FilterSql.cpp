/*
 * Turns each stored filter rule into an SQL fragment for the view shown. The keyword is trimmed,
 * escaped for the LIKE patterns and also read as a number list. The field id then picks a
 * condition whose table aliases depend on the view's form, and the mode wraps that condition in
 * AND or AND NOT. BuildFilterSql joins the fragments in rule order. Terms carries the keyword
 * pieces, so each condition builder only chooses its columns and whether the id list is used.
 */
#include "views/filter/FilterSql.h"

#include "common/SqlText.h"
#include "common/TextFormat.h"
#include "platform/core/NumberText.h"
#include "views/frame/CellTexts.h"
#include "views/frame/MainListView.h"

#include <string_view>

namespace {

enum class FilterForm { Operators, Worktime, Users, ParkingTickets, Others };

// Every view not named here, including the event list and departments, gets Others, whose
// conditions use the event statement's aliases such as e, g and u.
FilterForm FormOfView(int view) {
    switch (view) {
    case kViewOperators:
        return FilterForm::Operators;
    case kViewWorktime:
        return FilterForm::Worktime;
    case kViewUsers:
        return FilterForm::Users;
    case kViewValidParkingTickets:
        return FilterForm::ParkingTickets;
    default:
        return FilterForm::Others;
    }
}

// The pieces of one rule's condition: the escaped keyword for the LIKE patterns, the id list and
// whether it names any id other than 0.
struct Terms {
    std::string kw;
    std::string list;
    // Only a list holding some id other than 0 switches Tail to its id branch. A keyword such as
    // "abc" reads as "(0)", so ids stays false and the condition is the LIKE alone.
    bool ids = false;

    std::string Like(std::string_view column) const { return std::string(column) + " LIKE '%" + kw + "%'"; }
    // One tail when the keyword names ids, the other when it does not.
    std::string Tail(const std::string& withIds, const std::string& without) const {
        return ids ? withIds : without;
    }
};

// The event list and the worktime sheet name the row's user by different tables.
std::string RowUser(FilterForm form) {
    // Used as a truth value in conditions such as "(e.userId AND ...)", it keeps only rows whose
    // user id is not 0.
    return form == FilterForm::Worktime ? "w.userId" : "e.userId";
}

std::string UserCondition(const Terms& t, FilterForm form) {
    switch (form) {
    case FilterForm::Operators:
        return "((" + t.Like("u.name") + t.Tail(" OR (u.id IN " + t.list + ")) ", ") ") + " OR (" +
               t.Like("i.name") + "))";
    case FilterForm::Worktime:
    case FilterForm::Users:
        return "(" + t.Like("u.name") + t.Tail(" OR (u.id IN " + t.list + ")) ", ")");
    default:
        return "(" + t.Like("u.name") +
               t.Tail(" OR (e.guestId=0 AND u.id IN " + t.list + ") OR (e.guestId>0 AND u.cardCode IN " +
                          t.list + ")) ",
                      ")");
    }
}

std::string CompanyCondition(const Terms& t, FilterForm form) {
    switch (form) {
    case FilterForm::Users:
        return "(" + t.Like("f.name") + t.Tail(" OR u.firm IN " + t.list + ") ", ")");
    case FilterForm::ParkingTickets:
        // The tickets' statement has no user and no firm table of its own: the firm is the ticket's.
        return "(pt.firmId IN (SELECT `id` FROM `firms` WHERE " + t.Like("`name`") + ")" +
               t.Tail(" OR pt.firmId IN " + t.list + ") ", ")");
    default:
        return "(" + RowUser(form) + " AND (" + t.Like("f.name") +
               t.Tail(" OR u.firm IN " + t.list + ")) ", "))");
    }
}

std::string DepartmentCondition(const Terms& t, FilterForm form) {
    // In the users view the row is the user itself, so u.id takes the place of the row's user.
    const std::string owner = form == FilterForm::Users ? "u.id" : RowUser(form);
    return "(" + owner + " AND (" + t.Like("dm.name") + t.Tail(" OR u.department IN " + t.list + ")) ", "))");
}

std::string NoteCondition(const Terms& t, FilterForm form) {
    if (form == FilterForm::ParkingTickets)
        return "(" + t.Like("pt.barcode") + " OR " + t.Like("pt.licensePlate") + ")";
    return "(" + t.Like("e.note") + " OR (e.guestId > 0 AND (" + t.Like("g.note") + " OR " +
           t.Like("g.licensePlate") + " OR (" + t.Like("tp.name") +
           t.Tail(" OR (g.targetPerson IN " + t.list + "))))) ", "))))");
}

std::string ServerCondition(const Terms& t, FilterForm form) {
    if (form == FilterForm::ParkingTickets)
        return "(" + t.Like("pt.server") + ")";
    return "((" + t.Like("e.server") + ") || (" + t.Like("i.note") + "))";
}

// Ids 14, 15 and 16 ignore the keyword entirely. Ids 19 and 21 use the id list whether or not it
// names a non-zero id, so a text keyword there compares against 0.
std::string Condition(int filterId, const Terms& t, FilterForm form) {
    switch (filterId) {
    case 2:
        return UserCondition(t, form);
    case 3:
        return CompanyCondition(t, form);
    case 4:
        if (form == FilterForm::Users)
            return "(" + t.Like("u.costCenter") + ")";
        return "(" + RowUser(form) + " AND (" + t.Like("u.costCenter") + "))";
    case 5:
        return "(e.userId AND (" + t.Like("dg.name") + t.Tail(" OR u.doorGroupId IN " + t.list + ")) ", "))");
    case 6:
        return DepartmentCondition(t, form);
    case 7:
        return "(" + RowUser(form) + " AND (" + t.Like("wg.name") +
               t.Tail(" OR u.workGroupId IN " + t.list + "))", "))");
    case 8:
        return NoteCondition(t, form);
    case 9:
        return "(" + t.Like("el.text") + t.Tail(" OR e.event IN " + t.list + ")", ")");
    case 10:
        return "(" + t.Like("u.identifier") + ")";
    case 11:
        return "(" + t.Like("u.note") + ")";
    case 13:
        return "(" + t.Like("u.licensePlate") + ")";
    case 14:
        return "(u.validFrom <= NOW() AND u.validTo >= NOW())";
    case 15:
        return "(u.validFrom > NOW() OR u.validTo < NOW())";
    case 16:
        // One pair of parentheses around the whole, so that "not like" negates all of it.
        return "(((w.dutyOnMins=-1) OR (w.dutyOffMins=-1)) AND (w.recalc>0))";
    case 17:
        return ServerCondition(t, form);
    case 18:
        return "(" + t.Like("g.name") + t.Tail(" OR e.guestId IN " + t.list + ")", ")");
    case 19:
        return "(u.cardCode IN " + t.list + " OR u.cardCode2 IN " + t.list + ")";
    case 20:
        return "((" + t.Like("dm.name") + t.Tail(" OR u.department IN " + t.list + "))", "))");
    case 21:
        return "(w.absenceCode IN " + t.list + ")";
    case 22:
        return "(" + t.Like("fl.text") + t.Tail(" OR e.functionCode IN " + t.list + ")", ")");
    case 23:
        return "(" + t.Like("u.name") + t.Tail(" OR (u.id IN " + t.list + ")) ", ")");
    default:
        // 1, 12 and unknown ids have no condition.
        return {};
    }
}

} // namespace

// Splits at every comma, empty pieces included: "5," gives "(5, 0)", and an empty keyword gives
// "(0)" with anyNonZero false. Only the first piece has start equal to 0, so every later piece
// gets the separator.
std::string FilterNumberList(const std::string& keyword, bool* anyNonZero) {
    const std::string digits = ReplaceAll(keyword, "\xC3\xB6", "0");
    std::string list = "(";
    bool nonZero = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = digits.find(',', start);
        const std::uint32_t number = plat::LeadingUint32(std::string_view(digits).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start));
        nonZero = nonZero || number != 0;
        if (start != 0)
            list += ", ";
        list += std::to_string(number);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (anyNonZero != nullptr)
        *anyNonZero = nonZero;
    return list + ")";
}

std::string BuildRuleCondition(const FilterRule& rule, int view) {
    // The keyword is trimmed again here, so rules stored with outer blanks give the same fragment.
    // The escaped form feeds only the LIKE patterns, while the number list is read from the
    // unescaped keyword.
    const std::string keyword = Trimmed(rule.keyword);
    Terms terms;
    terms.kw = EscapeSqlString(keyword);
    terms.list = FilterNumberList(keyword, &terms.ids);
    const std::string condition = Condition(rule.filterId, terms, FormOfView(view));
    // An empty condition means no fragment at all, so ids 1, 12 and unknown ids never add a bare "
    // AND ".
    if (condition.empty())
        return {};
    // Example: a like rule for field 9 with keyword "12" in the event list gives " AND (el.text
    // LIKE '%12%' OR e.event IN (12)) \n".
    switch (rule.mode) {
    case FilterRule::kModeLike:
        return " AND " + condition + " \n";
    case FilterRule::kModeNotLike:
        return " AND NOT " + condition + " \n";
    default:
        return {};
    }
}

// Each fragment starts with " AND ", so the result can follow an existing WHERE condition
// directly. No rules give an empty string.
std::string BuildFilterSql(const FilterRules& rules, int view) {
    std::string sql;
    for (const FilterRule& rule : rules)
        sql += BuildRuleCondition(rule, view);
    return sql;
}
