#include "views/BuiltViews.h"

#include "views/antipassback/AntiPassbackView.h"
#include "views/departments/DepartmentsView.h"
#include "views/events/EventListView.h"
#include "views/frame/MainListView.h"
#include "views/frame/ViewRegistry.h"

void RegisterBuiltViews() {
    RegisterViewDefinition(kViewEventList, [] { return std::make_unique<EventListView>(); });
    RegisterViewDefinition(kViewAntiPassBackErrors, [] { return std::make_unique<AntiPassbackView>(); });
    RegisterViewDefinition(kViewDepartments, [] { return std::make_unique<DepartmentsView>(); });
}
