# The F9 guide: its panel, its fixed text and its clicks, plugged into the
# click list.
dm_sources(
  guide_panel.cpp
  guide_text.cpp
  guide_click.cpp
  info_panels_wiring.cpp
)
