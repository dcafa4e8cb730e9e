# Start-up and shutdown of the language-model client.
dm_sources(
  language_model_start.cpp
)
