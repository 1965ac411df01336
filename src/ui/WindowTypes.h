// The enumerations of the window framework, with the values the window data uses.
#pragma once

// Which canvas of the UI root a window lives on.
enum class WindowType : int { Normal = 0, Modal = 1, Tips = 2, System = 3 };

// Open and close animations alike.
enum class OpenAnimType : int { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };

enum class UIMaskState : int { None = 0, Use = 1 };
