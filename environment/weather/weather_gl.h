#pragma once

// Fills the particle pools and creates the two programs and the buffers of
// the weather pass; once, after the GL context and GLEW exist and before the
// first frame. A second call does nothing. A program that fails to build is
// 0 and its pass is skipped.
void initWeather();
// Deletes the weather's GL names; call while the context still exists.
void freeWeatherGL();
