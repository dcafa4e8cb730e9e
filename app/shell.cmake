# The application shell: start-up, entering play, the frame loop with its
# steps, notices, saving while playing, and the orderly shutdown.
dm_sources(
  game_globals.cpp
  startup.cpp
  enter_play.cpp
  host_join.cpp
  map_textures.cpp
  frame_clock.cpp
  notices.cpp
  pending_callbacks.cpp
  autosave.cpp
  save_game.cpp
  shell_hooks.cpp
  shutdown.cpp
)
