#pragma once
// The button number of a left click as the panels' click handlers receive it.
inline constexpr int LEFT_CLICK = 0;
