#pragma once
// Pi as the float the game's angles, arcs and waves are reckoned in.
inline constexpr float PI = 3.14159265f;
