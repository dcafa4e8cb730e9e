#pragma once
#include <string>

#include <glm/glm.hpp>

// The circuitry's answers as the frame's 2D pass reaches them (its
// screens are drawn by ui/circuitry/circuitry_screens.h).

// Whether the terminal window is open.
bool terminalScreenOpen();
// Whether the television feeds show on the screen.
bool televisionFeedsShown();
// The live picture of the terminal's camera tab and of the television feeds.
void renderCameraPreview();
// Where the thrown handycam flies and what it is called; false while it is
// not in flight.
bool thrownHandycamInFlight(glm::vec3& position, std::string& name);
// The shop chest takes the owner's open toggle from the bag screen.
void syncShopOwnerToggle();
// Credits this machine's active wallet; false when there is none.
bool creditPlayerWallet(double amount);
bool scriptEditorScreenOpen();
bool blueprintEditorScreenOpen();
