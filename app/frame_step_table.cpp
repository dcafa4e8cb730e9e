/*
 * Defines the one table the frame calls through; its entries start as the member initialisers.
 */
#include "app/frame_step_table.h"

FrameStepTable g_frameSteps;
