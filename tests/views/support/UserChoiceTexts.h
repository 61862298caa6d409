#pragma once

// The language texts of the users view's choice columns (sex, area, access mode) and the yes/no
// choices, as the program has them after login.
void AddUserChoiceTexts();
