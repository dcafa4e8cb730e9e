#pragma once

// Start-up of the workshop's server side: the screen's fetch and download
// slots are filled, and the background work is stopped (its processes
// killed, its threads joined) when the program exits, before the results
// the threads write are destroyed.
void installWorkshopServer();
