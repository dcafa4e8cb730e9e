# What keeps a survival player alive from frame to frame: death and respawn,
# falls, hazards, air and the status timers.
dm_sources(
  survival/death.cpp
  survival/conditions.cpp
)
