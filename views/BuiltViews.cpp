#include "views/BuiltViews.h"

#include "views/areas/AreasView.h"
#include "views/departments/DepartmentsView.h"
#include "views/doorgroups/DoorGroupsView.h"
#include "views/doors/DoorsView.h"
#include "views/firms/FirmsView.h"
#include "views/frame/MainListView.h"
#include "views/frame/ViewRegistry.h"
#include "views/lprblacklist/LprBlackListView.h"
#include "views/tickettariffs/TicketTariffsView.h"
#include "views/timezones/TimeZonesView.h"
#include "views/workgroups/WorkGroupsView.h"

void RegisterBuiltViews() {
    RegisterViewDefinition(kViewLprBlackList, [] { return std::make_unique<LprBlackListView>(); });
    RegisterViewDefinition(kViewTicketTariffs, [] { return std::make_unique<TicketTariffsView>(); });
    RegisterViewDefinition(kViewFirms, [] { return std::make_unique<FirmsView>(); });
    RegisterViewDefinition(kViewDepartments, [] { return std::make_unique<DepartmentsView>(); });
    RegisterViewDefinition(kViewWorkGroups, [] { return std::make_unique<WorkGroupsView>(); });
    RegisterViewDefinition(kViewTimeZones, [] { return std::make_unique<TimeZonesView>(); });
    RegisterViewDefinition(kViewAreas, [] { return std::make_unique<AreasView>(); });
    RegisterViewDefinition(kViewDoors, [] { return std::make_unique<DoorsView>(); });
    RegisterViewDefinition(kViewDoorGroups, [] { return std::make_unique<DoorGroupsView>(); });
}
