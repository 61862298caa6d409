/*
 * Fills the view registry with one factory per view identifier. Each factory is a capture-free
 * lambda that builds a new view object whenever the registry calls it. Adding a view means
 * including its header and adding one RegisterViewDefinition line here.
 */
#include "views/BuiltViews.h"

#include "views/antipassback/AntiPassbackView.h"
#include "views/areas/AreasView.h"
#include "views/bonusstickers/BonusStickersView.h"
#include "views/departments/DepartmentsView.h"
#include "views/doorgroups/DoorGroupsView.h"
#include "views/doors/DoorsView.h"
#include "views/events/EventListView.h"
#include "views/firms/FirmsView.h"
#include "views/frame/MainListView.h"
#include "views/frame/ViewRegistry.h"
#include "views/lprblacklist/LprBlackListView.h"
#include "views/operators/OperatorsView.h"
#include "views/parkingtickets/ParkingTicketsView.h"
#include "views/systemsettings/SystemSettingsView.h"
#include "views/tickettariffs/TicketTariffsView.h"
#include "views/timezones/TimeZonesView.h"
#include "views/users/UsersView.h"
#include "views/workgroups/WorkGroupsView.h"
#include "views/worktime/WorktimeView.h"

void RegisterBuiltViews() {
    // Each lambda returns a std::unique_ptr, so whoever calls the factory owns the view it gets.
    // Separate calls never share an instance.
    RegisterViewDefinition(kViewEventList, [] { return std::make_unique<EventListView>(); });
    // The identifier names the anti-passback errors; the class is AntiPassbackView.
    RegisterViewDefinition(kViewAntiPassBackErrors, [] { return std::make_unique<AntiPassbackView>(); });
    RegisterViewDefinition(kViewLprBlackList, [] { return std::make_unique<LprBlackListView>(); });
    RegisterViewDefinition(kViewTicketTariffs, [] { return std::make_unique<TicketTariffsView>(); });
    RegisterViewDefinition(kViewFirms, [] { return std::make_unique<FirmsView>(); });
    RegisterViewDefinition(kViewDepartments, [] { return std::make_unique<DepartmentsView>(); });
    RegisterViewDefinition(kViewWorkGroups, [] { return std::make_unique<WorkGroupsView>(); });
    RegisterViewDefinition(kViewTimeZones, [] { return std::make_unique<TimeZonesView>(); });
    // The identifier names valid parking tickets; the class registered for it is
    // ParkingTicketsView.
    RegisterViewDefinition(kViewValidParkingTickets, [] { return std::make_unique<ParkingTicketsView>(); });
    RegisterViewDefinition(kViewBonusStickers, [] { return std::make_unique<BonusStickersView>(); });
    RegisterViewDefinition(kViewOperators, [] { return std::make_unique<OperatorsView>(); });
    RegisterViewDefinition(kViewSystemSettings, [] { return std::make_unique<SystemSettingsView>(); });
    RegisterViewDefinition(kViewAreas, [] { return std::make_unique<AreasView>(); });
    RegisterViewDefinition(kViewDoors, [] { return std::make_unique<DoorsView>(); });
    RegisterViewDefinition(kViewDoorGroups, [] { return std::make_unique<DoorGroupsView>(); });
    RegisterViewDefinition(kViewWorktime, [] { return std::make_unique<WorktimeView>(); });
    RegisterViewDefinition(kViewUsers, [] { return std::make_unique<UsersView>(); });
}
