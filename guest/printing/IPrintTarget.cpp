/*
 * Print jobs go to the installed target, or, while none is installed, to a default-printer target
 * held here for the program's life.
 */
#include "guest/printing/IPrintTarget.h"

#include "guest/printing/CDefaultPrinterTarget.h"

namespace {

CDefaultPrinterTarget g_defaultPrinterTarget;
IPrintTarget* g_printTarget = nullptr;

} // namespace

IPrintTarget& CurrentPrintTarget() {
    return g_printTarget != nullptr ? *g_printTarget : g_defaultPrinterTarget;
}

IPrintTarget* SetPrintTarget(IPrintTarget* target) {
    IPrintTarget* previous = g_printTarget;
    g_printTarget = target;
    return previous;
}
