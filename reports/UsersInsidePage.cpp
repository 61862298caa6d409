/*
 * Builds the people-inside page as HTML, piece by piece. The constructor writes the head, style,
 * title and query time and opens the table. Add appends one row per person and opens a new firm or
 * department group whenever the id changes, which first writes the closed group's totals. Finish
 * writes the last group's totals and the footer and returns the page. Persons must arrive ordered
 * by firm, then department; otherwise a group opens again with a fresh title and a fresh count.
 */
#include "reports/UsersInsidePage.h"

#include "reports/ReportFormats.h"
#include "reports/ReportHtml.h"
#include "reports/ReportListParts.h"

namespace {

constexpr const char* kStyle =
    "<style>\nbody { font-family: Tahoma, Arial; font-size: 12pt; }\ntd { padding-left: 8px; padding-right: "
    "8px; "
    "font-family: Tahoma, Arial; font-size: 12pt; }\n.title { padding: 0px; text-align: center; font-size: "
    "16pt; font-weight: bold; }\n.firm_title { padding: 0px 0px, 0px 8px; text-align: left; font-size: 24pt; "
    "font-weight: bold; }\n.count { font-size: 16pt; font-weight: bold; "
    "}\n</style></head>\n<body>\n<center>\n";

constexpr const char* kColumnHeader =
    "<tr><td><b>[ID] Felhasználó</b></td><td><b>[ID] Tartózkodási hely</b></td><td><b>[ID] Állomány "
    "csoport</b></td><td><b>[ID] Cég</b></td><td><b>Megjegyzés</b></td></tr>\n";

std::string Reference(std::uint32_t id, const std::string& name) {
    return "[" + FormatRecordId(id) + "] " + HtmlText(name);
}

std::string Count(std::uint32_t count) {
    return "Összesen <b class=count>" + std::to_string(count) + "</b> bentlévő felhasználó ";
}

std::string DepartmentCount(std::uint32_t count) {
    return Count(count) + "az állománycsoportból.<br><br>";
}

std::string FirmCount(std::uint32_t count) {
    return Count(count) + "a cégtől.<br><br>";
}

std::string TotalLine(const std::string& counts) {
    return "<tr><td colspan=5 align=center><br>" + counts + "</td></tr>\n";
}

} // namespace

UsersInsidePage::UsersInsidePage(const std::string& title, const SYSTEMTIME& now)
    : m_html(ListHtmlHead(title) + kStyle + "<b class=title>" + title + "</b><br><br>\n" +
             QueryTimeLine(now) + "<table>") {}

void UsersInsidePage::Add(const InsidePerson& person) {
    bool titled = false;
    // m_firm starts empty, so the first person always opens a firm group, and OpenFirm's reset of
    // m_department makes a department group follow.
    if (m_firm != person.firmId) {
        OpenFirm(person);
        titled = true;
    }
    if (m_department != person.departmentId) {
        OpenDepartment(person);
        titled = true;
    }
    // The column header repeats under each new group title, so every group reads on its own.
    if (m_listed == 0 || titled)
        m_html += kColumnHeader;
    m_html += "<tr><td>" + Reference(person.id, person.name) + (person.guest ? " <b>(Vendég)</b>" : "") +
              "</td><td>" + Reference(person.areaId, person.areaName) + "</td><td>" +
              Reference(person.departmentId, person.departmentName) + "</td><td>" +
              Reference(person.firmId, person.firmName) + "</td><td>" + HtmlText(person.note) +
              "</td></tr>\n";
    ++m_listed;
    ++m_inFirm;
    ++m_inDepartment;
}

void UsersInsidePage::OpenFirm(const InsidePerson& person) {
    // Only a second or later firm closes one. If the closed firm had two or more departments, its
    // last department's count comes before the firm's count. For departments of 3 and 2,
    // OpenDepartment already wrote 3, and here 2 and then 5 follow.
    if (m_firmGroups > 0)
        m_html += TotalLine(m_departmentsOfFirm >= 2 ? DepartmentCount(m_inDepartment) + FirmCount(m_inFirm)
                                                     : FirmCount(m_inFirm));
    m_inFirm = 0;
    m_inDepartment = 0;
    ++m_firmGroups;
    m_departmentsOfFirm = 0;
    m_firm = person.firmId;
    // Reset so that the next person always opens a department, even when the new firm reuses the
    // department id.
    m_department.reset();
    m_html += "<tr><td colspan=5 class=firm_title><hr>" + Reference(person.firmId, person.firmName) +
              "<br><br></td></tr>\n";
}

void UsersInsidePage::OpenDepartment(const InsidePerson& person) {
    // The first department of a firm has no sibling before it to total.
    if (m_departmentsOfFirm > 0)
        m_html += TotalLine(DepartmentCount(m_inDepartment));
    m_inDepartment = 0;
    ++m_departmentsOfFirm;
    m_department = person.departmentId;
    m_html += "<tr><td colspan=5 class=title>" + Reference(person.departmentId, person.departmentName) +
              "<br><br></td></tr>\n";
}

std::string UsersInsidePage::Finish(std::uint32_t activeUsers, const std::string& reader) {
    // Totals are written only where a group has siblings. With one firm of several departments,
    // only the last department's count is written. With several firms whose last has one
    // department, only the firm count is written. With one of each, the footer's count says it
    // all.
    if (m_departmentsOfFirm >= 2)
        m_html += TotalLine(m_firmGroups >= 2 ? DepartmentCount(m_inDepartment) + FirmCount(m_inFirm)
                                              : DepartmentCount(m_inDepartment));
    else if (m_firmGroups >= 2)
        m_html += TotalLine(FirmCount(m_inFirm));
    return m_html + "<tr><td colspan=5 class=title><hr></td></tr>\n</table>\n<br><b class=count>" +
           std::to_string(m_listed) + "</b> bentlévő a(z) " + std::to_string(activeUsers) +
           " aktív felhasználóból, a lekérdezést végző szoftverfelhasználó (" + HtmlText(reader) +
           ") állománycsoport-jogosultsága szerint.</center>\n</body>\n</html>\n";
}
