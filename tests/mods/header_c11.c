/* The mod header compiles as C11 with every layout assertion. */
#include "mods/mod_api.h"

int dm_header_c11_table_size(void) { return (int)sizeof(ModAPI); }
