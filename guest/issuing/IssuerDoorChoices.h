#pragma once

#include <string>
#include <vector>

class QComboBox;

// Refills an issuing panel's issuer door combo without a change signal, keeping the door the operator
// chose where it is still listed: by its id, since doors added or removed beside it move it within
// the list, and a reset or programming must not land on the door that took its place.
void RefillIssuerDoorChoices(QComboBox& combo, const std::vector<std::string>& issuers);
