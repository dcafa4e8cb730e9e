# The population's tick: despawning, revivals, speech, removal of the dead.
dm_sources(
  tick/tick.cpp
  tick/revival.cpp
  tick/speech.cpp
  tick/tick_steps.cpp
)
