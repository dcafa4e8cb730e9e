#pragma once

// Plugs the F9 guide's clicks into the click list.
void installInfoPanels();
