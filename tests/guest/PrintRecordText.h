#pragma once

#include "guest/printing/CRecordingPrintSurface.h"

#include <string>
#include <vector>

// A recorded page as lines to compare with the layout tables, positions in millimetres:
//   "<font> <centre x> <top> <text>"       a text, its font named by the layout frame's fonts at
//                                          print unit `unit` (text, bold, title, small, footer)
//   "fills <count> <left>-<right> <top>-<bottom>"  a run of fills (a bar code), its bounding box
//   "line <x1>,<y1> <x2>,<y2>"
//   "logo <left> <top> <width>x<height>"
//   "page"                                 a new page begins
std::vector<std::string> RecordLines(const PrintRecord& record, float pixelsPerMm, float unit);

// The texts of a record, in order.
std::vector<std::string> RecordTexts(const PrintRecord& record);
