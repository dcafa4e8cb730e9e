/* A mod that gives no strings and sets no hooks. */
#include "mods/mod_api.h"

void mod_init(ModAPI* api) { (void)api; }
