/*
 * Defines the one FrameHooks object that the program shares.
 */
#include "core/frame_hooks.h"

FrameHooks g_frameHooks;
