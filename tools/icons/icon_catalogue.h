#pragma once
#include <string_view>

#include "icons/icon_canvas.h"

// Paints the icon of one item picture, named by its file stem ("199_iron_sword").
// False when the stem names nothing this painter knows.
bool paintItemIcon(std::string_view stem, Icon& out);
