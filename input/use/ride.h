#pragma once
#include "world/item_type.h"

// Riding: the saddled companion and the four placed vehicles, boarded and
// left with E. Moving them is the frame's.

// Puts one of a vehicle's item back: the first free hotbar slot, else the
// bag. False, changing nothing, when neither has room.
bool returnCraftItem(ItemType item);
// The notice that a vehicle stays where it is, its item having no room.
void noRoomForCraftNotice(ItemType item);

// E on the mount: ends a ride, or mounts the nearest saddled companion of the
// player within 4 of the eye. True when it acted.
bool mountKey();
// Ends the ride on the mount.
void endMountRide();
// E on the vehicles, surfboard first: leaves the one ridden or boards a
// placed one near enough. True when it acted.
bool vehicleKey();
