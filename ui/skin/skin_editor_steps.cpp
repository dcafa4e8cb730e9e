/*
 * Defines the one shared table, its paint step set to skinPaintPixel.
 */
#include "ui/skin/skin_editor_steps.h"

SkinEditorSteps g_skinEditorSteps;
