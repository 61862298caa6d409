#include "views/BuiltViews.h"

#include "views/departments/DepartmentsView.h"
#include "views/frame/MainListView.h"
#include "views/frame/ViewRegistry.h"

void RegisterBuiltViews() {
    RegisterViewDefinition(kViewDepartments, [] { return std::make_unique<DepartmentsView>(); });
}
