/*
 * Defines the one global object that holds the mod-consent hooks.
 */
#include "ui/mod_consent_hooks.h"

ModConsentHooks g_modConsentHooks;
