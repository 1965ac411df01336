// Registers the city's scene components and its window with the prefab registry.
#pragma once

void RegisterCityComponents();
