// Where text sits inside its rectangle.
#pragma once

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

}  // namespace eng
