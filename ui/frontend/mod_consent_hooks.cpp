/*
 * Until the hooks are filled, waiting() returns an empty list and answer() does nothing.
 */
#include "ui/frontend/mod_consent_hooks.h"

ModConsentHooks g_modConsentHooks;
