#pragma once

#include <QDateTime>

namespace plat {

// The program clock's "now" as a local QDateTime, for the widgets that show or pick dates. Every
// "now" goes through the program clock so that tests can set it.
QDateTime CurrentLocalDateTime();

} // namespace plat
