# The application shell: start-up, entering play, the frame loop with its
# steps, notices, saving while playing, and the orderly shutdown.
dm_sources(
  game_objects.cpp
  startup.cpp
  graphics_preset_start.cpp
  play_session.cpp
  enter_play.cpp
  world_session.cpp
  host_join.cpp
  spawn_queues.cpp
  map_textures.cpp
  frame_clock.cpp
  game_clock_file.cpp
  frame_loop.cpp
  steps_player.cpp
  steps_world.cpp
  steps_society.cpp
  steps_late.cpp
  render_frame.cpp
  notices.cpp
  autosave.cpp
  shutdown.cpp
  player_start.cpp
  workshop_screen.cpp
  workshop_wiring.cpp
  mods_wiring.cpp
)
