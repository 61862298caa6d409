#pragma once

#include "views/frame/ISqlSession.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IMessageSink;

// The areas as the doors, door groups and users offer them: each with the firm it belongs to.

enum class AreaOrder { kById, kByName };

// Every area's id and name with its firm's id and name (0 and the not-defined text for none).
std::string BuildAreaWithFirmList(const std::string& notDefined, AreaOrder order);
// An area with its firm: "[area id] area / [firm id] firm".
std::string AreaWithFirmText(std::uint32_t areaId, std::string_view areaName, std::uint32_t firmId,
                             std::string_view firmName);
// Appends a choice entry for each area of the list above, all or none (a failed read is shown and
// adds nothing): the area with its firm, or the area alone when it belongs to none.
bool AppendAreaWithFirmChoices(ISqlSession& session, IMessageSink& messages, const std::string& notDefined,
                               AreaOrder order, std::vector<std::string>& choices);
