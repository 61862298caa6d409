#include "app/shell/AppResources.h"

#include <mutex>

#include <QtGlobal>

// Outside any namespace: the macro declares the generated registration function where it stands.
static void RegisterResources() {
    Q_INIT_RESOURCE(korvanta);
}

void LoadAppResources() {
    static std::once_flag once;
    std::call_once(once, RegisterResources);
}
