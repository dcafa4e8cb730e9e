# Frame steps 21 and 22: weather, calendar, danger regions, the host's
# environment packets, the new year; society ticks and the sound inputs.
dm_sources(
  environment/weather_step.cpp
  environment/danger_regions.cpp
  environment/environment_broadcast.cpp
  environment/new_year.cpp
  environment/society_step.cpp
  environment/sound_inputs.cpp
)
