#pragma once

// Registers the definition of every view built so far (ViewRegistry); once at start-up.
void RegisterBuiltViews();
