#pragma once

// Registers the program's artwork (":/icons/...", ":/bitmaps/..."), which lives in this static
// library and would otherwise not reach a program that links it. Harmless to call again.
void LoadAppResources();
