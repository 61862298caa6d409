#pragma once

#include "common/SystemTime.h"
#include "views/frame/ResultRow.h"

#include <string>
#include <vector>

class QWidget;
struct ReportContext;

// The last access of every active worker the operator validates, as a page in the temporary folder;
// a worker without an access today stands out in pale red. An administrator may switch it off.

std::string WorkersLastAccessDisabledStatement();
std::string WorkersLastAccessStatement(const ReportContext& context);
// The rows: id, name, last access ('' for none), the server's today, department id and name, firm id
// and name.
std::string WorkersLastAccessPage(const std::vector<ResultRow>& workers, const SYSTEMTIME& now);

void WriteWorkersLastAccessWith(ReportContext& context, QWidget* parent);
