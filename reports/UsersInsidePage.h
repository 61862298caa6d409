#pragma once

#include "common/SystemTime.h"

#include <cstdint>
#include <optional>
#include <string>

// A person inside the site, as the list shows him: a guest by his latest guest row's name and note.
struct InsidePerson {
    std::uint32_t id = 0;
    std::string name;
    std::uint32_t areaId = 0;
    std::string areaName;
    std::uint32_t departmentId = 0;
    std::string departmentName;
    std::uint32_t firmId = 0;
    std::string firmName;
    bool guest = false;
    std::string note;
};

// The page of the people inside: grouped by firm and, within a firm, by department, with a title and
// the column header at each group, counts per group where there is more than one, and a footer that
// relates the people listed to the active users. The persons come in firm and department order.
class UsersInsidePage {
public:
    UsersInsidePage(const std::string& title, const SYSTEMTIME& now);

    void Add(const InsidePerson& person);
    // `reader`: who made the list, as the footer names him.
    std::string Finish(std::uint32_t activeUsers, const std::string& reader);

private:
    void OpenFirm(const InsidePerson& person);
    void OpenDepartment(const InsidePerson& person);

    std::string m_html;
    std::uint32_t m_listed = 0;
    std::uint32_t m_inFirm = 0;
    std::uint32_t m_inDepartment = 0;
    std::uint32_t m_firmGroups = 0;
    std::uint32_t m_departmentsOfFirm = 0;
    std::optional<std::uint32_t> m_firm;
    std::optional<std::uint32_t> m_department;
};
