/*
 * Builds the SQL texts the right template editor runs: the list read, the mask read, the update,
 * the insert, the usage check and the delete. Ids are placed in with std::to_string, and only the
 * free-text name passes through EscapeSqlString.
 */
#include "editors/righttemplates/RightTemplateStatements.h"

#include "common/SqlText.h"

std::string BuildTemplateListSelect() {
    // id>1 leaves out the fixed templates 0 and 1, which FixedTemplateChoices puts in front.
    return "SELECT `id`, `name` FROM `righttemplates` WHERE `id`>1 ORDER BY `id`";
}

std::string BuildTemplateMasksSelect(std::uint32_t templateId) {
    // The column order matches row.Unsigned(0), (1) and (2) in LoadTemplate.
    return "SELECT `eventListCols`, `rights`, `rightsEditor` FROM `righttemplates` WHERE `id`=" +
           std::to_string(templateId) + " LIMIT 1";
}

std::string BuildTemplateUpdate(std::uint32_t templateId, const std::string& name,
                                const RightTemplateMasks& masks) {
    return "UPDATE `righttemplates` SET `name`='" + EscapeSqlString(name) +
           "', `eventListCols`=" + std::to_string(masks.eventListColumns) +
           ", `rights`=" + std::to_string(masks.masks.rights) +
           ", `rightsEditor`=" + std::to_string(masks.masks.rightsEditor) +
           " WHERE `id`=" + std::to_string(templateId) + " ";
}

std::string BuildTemplateInsert() {
    // A new template has an empty name, all 32 event list column bits set and no rights.
    return "INSERT INTO `righttemplates` (`name`, `eventlistCols`, `rights`, `rightsEditor`) VALUES ('', "
           "0xffffffff, 0, 0)";
}

std::string BuildTemplateInUseSelect(std::uint32_t templateId) {
    // One matching installer is enough to mark the template as in use.
    return "SELECT `rightTemplateId` FROM `installers` WHERE `rightTemplateId`=" +
           std::to_string(templateId) + " LIMIT 1";
}

std::string BuildTemplateDelete(std::uint32_t templateId) {
    return "DELETE FROM `righttemplates` WHERE `id`=" + std::to_string(templateId);
}
