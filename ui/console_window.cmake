# The console's window: its history and the line being typed.
dm_sources(
  console_window.cpp
)
