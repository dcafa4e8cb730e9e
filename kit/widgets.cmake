# The widgets: framed window, button, text field, scroll list, tab strip and
# card grid, each laying out, drawing and answering the pointer in one call.
dm_sources(
  widgets/button.cpp
  widgets/card_grid.cpp
  widgets/framed_window.cpp
  widgets/scroll_list.cpp
  widgets/tab_strip.cpp
  widgets/text_field.cpp
)
