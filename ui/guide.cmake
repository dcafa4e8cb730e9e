# The F9 guide: its panel and its fixed text.
dm_sources(
  guide_panel.cpp
  guide_text.cpp
  guide_click.cpp
)
