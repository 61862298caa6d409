#pragma once

#include <functional>
#include <memory>

class ViewDefinition;

// Which definition each view has. A view registers a maker of its definition once (see
// RegisterBuiltViews); a view without one shows an empty list.
using ViewDefinitionMaker = std::function<std::unique_ptr<ViewDefinition>()>;

void RegisterViewDefinition(int view, ViewDefinitionMaker maker);
// A new definition of the view, or null when it has none.
std::unique_ptr<ViewDefinition> MakeViewDefinition(int view);
