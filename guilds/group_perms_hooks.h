#pragma once

// Build groups and regions wired to hosting and the save routine: read from
// the server folder when hosting begins, written with every save after that.
void installGroupPermHooks();
