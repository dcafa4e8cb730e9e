#pragma once

// Start-up of the sound: the engine's slots and the device with every
// synthesised buffer (silent when no device opens).
void startSound();

// Shutdown: closes the audio device (and finishes a wave capture).
void stopSound();
