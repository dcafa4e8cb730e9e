# The placed vehicles and planted crops that clicks create and the frame runs.
dm_sources(
  vehicles.cpp
  crop_timers.cpp
)
