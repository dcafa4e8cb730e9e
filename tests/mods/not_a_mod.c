/* A shared library without mod_init: not a mod. */
int dm_not_a_mod_answer(void) { return 42; }
