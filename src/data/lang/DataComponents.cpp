/*
 * Registers LangProxy under the name "LangProxy" in the engine's component registry.
 */
#include "data/lang/DataComponents.h"

#include "data/lang/LangProxy.h"
#include "engine/core/ComponentRegistry.h"

void RegisterDataComponents() { eng::ComponentRegistry::Register<LangProxy>("LangProxy"); }
