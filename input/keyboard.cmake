# Keyboard, typed text, pointer, wheel and cursor capture; the console
# window and history; the log file.
dm_sources(
  panel_state.cpp
  privileges.cpp
  cursor_mode.cpp
  pointer.cpp
  text_entry.cpp
  chat_line.cpp
  game_mode.cpp
  panel_keys.cpp
  bag_field_keys.cpp
  screen_hotkeys.cpp
  screen_hotkey_steps.cpp
  key_dispatch.cpp
  install_input.cpp
  console.cpp
  console_steps.cpp
  construct_keys.cpp
)
