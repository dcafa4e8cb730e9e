# Weather and the calendar: the state machine, precipitation, seasons,
# festivals and winter snow, the block seam and the GL objects of the weather pass.
dm_sources(
  weather/weather_rng.cpp
  weather/block_access.cpp
  weather/weather_system.cpp
  weather/bad_weather.cpp
  weather/weather_choice.cpp
  weather/precipitation.cpp
  weather/season_system.cpp
  weather/snow_cover.cpp
  weather/calendar_file.cpp
  weather/weather_gl.cpp
  weather/cloud_layers.cpp
  weather/cloud_worker.cpp
  weather/cloud_pass.cpp
  weather/weather_batches.cpp
  weather/weather_render.cpp
  weather/festival_greetings.cpp
)
