#pragma once

#include <string>

class QWidget;

// Asks the operator for a folder (through the program's file chooser, so that tests can answer).
// Returns the folder's path, or an empty text when the operator cancels or the choice names no
// folder of the file system. With includeFiles the dialog lists the files too.
std::string BrowseForFolder(const std::string& title, QWidget* owner, bool includeFiles);
