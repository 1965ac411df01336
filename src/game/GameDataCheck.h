// The boot's check of the game's data before the saves are opened: every prefab, controller, clip
// and settings file of a resources tree (the game's component types registered first).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One line per damaged file, "Damaged game data: <file>: <what>"; empty when all is sound.
std::vector<std::string> CheckGameData(const std::filesystem::path& root);
