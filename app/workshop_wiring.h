#pragma once

// Start-up of the workshop's server side: the screen's fetch and download
// slots are filled. The background work they start stops by itself at exit
// (its processes killed, its threads joined; ui/workshop/workshop_jobs.h).
void installWorkshopServer();
