/*
 * Holds, for each filterable view, the fixed list of filter field ids and language keys, and
 * builds from it the translated fields the panel shows. FilterFieldKeys is the one table every
 * other call goes through: IsFilterableView tests whether its list is empty, and
 * BuildViewFilterFields looks up each key's text in list order.
 */
#include "views/filter/ViewFilterFields.h"

#include "views/frame/MainListView.h"

namespace {

// Returned for any view not listed, so callers always get a valid reference, and an empty list
// marks a view that cannot be filtered.
const std::vector<FilterFieldKey> kNoFields;

const std::vector<FilterFieldKey> kEventListFields = {
    {2, "filter_2_user"},           {18, "filter_18_guestUser"}, {3, "filter_3_company"},
    {4, "filter_4_costCenter"},     {5, "filter_5_doorGroup"},   {6, "filter_6_department"},
    {7, "filter_7_workgroup"},      {8, "filter_8_note"},        {9, "filter_9_event"},
    {22, "filter_22_functionCode"}, {17, "filter_17_server"},
};
const std::vector<FilterFieldKey> kParkingTicketFields = {
    {3, "filter_3_company"}, {8, "filter_8_note"}, {17, "filter_17_server"}};
const std::vector<FilterFieldKey> kWorktimeFields = {
    {2, "filter_2_user"},
    {3, "filter_3_company"},
    {4, "filter_4_costCenter"},
    {7, "filter_7_workgroup"},
    {20, "filter_20_department"},
    {21, "filter_21_absentCode"},
    {16, "filter_16_wrongRecalcRequest"},
};
// The departments view offers only field 23, whose condition matches the user name or, for
// non-zero ids, the user ids.
const std::vector<FilterFieldKey> kDepartmentFields = {{23, "filter_23_validator"}};
const std::vector<FilterFieldKey> kUserFields = {
    {2, "filter_2_user"},           {10, "filter_10_workerIdentifier"}, {3, "filter_3_company"},
    {4, "filter_4_costCenter"},     {6, "filter_6_department"},         {19, "filter_19_cardCode"},
    {13, "filter_13_licensePlate"}, {11, "filter_11_userNote"},         {14, "filter_14_valid"},
    {15, "filter_15_invalid"},
};
const std::vector<FilterFieldKey> kOperatorFields = {{2, "filter_2_user"}};

} // namespace

// The lists are static, so the returned reference stays valid for the whole run.
const std::vector<FilterFieldKey>& FilterFieldKeys(int view) {
    switch (view) {
    case kViewEventList:
        return kEventListFields;
    case kViewValidParkingTickets:
        return kParkingTicketFields;
    case kViewWorktime:
        return kWorktimeFields;
    case kViewDepartments:
        return kDepartmentFields;
    case kViewUsers:
        return kUserFields;
    case kViewOperators:
        return kOperatorFields;
    default:
        return kNoFields;
    }
}

bool IsFilterableView(int view) {
    return !FilterFieldKeys(view).empty();
}

std::vector<FilterField> BuildViewFilterFields(int view, const TextLookup& text) {
    std::vector<FilterField> fields;
    for (const FilterFieldKey& field : FilterFieldKeys(view))
        fields.push_back({field.filterId, text(field.key)});
    return fields;
}
