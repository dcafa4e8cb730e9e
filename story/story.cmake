# The language-model client and what asks it for text.
dm_sources(
  generate_json.cpp
  ollama_ai.cpp
  dialogue_prompt.cpp
  dialogue_fallbacks.cpp
  keyword_prompts.cpp
  action_block_prompt.cpp
)
# The quest model, the player's quest log and the story narrator.
dm_sources(
  quest_log.cpp
  quest_log_file.cpp
  quest_counts_file.cpp
  quest_sync.cpp
  quest_progress.cpp
  quest_labels.cpp
  quest_turn_in.cpp
  quest_steps.cpp
  main_quest.cpp
  story_cast.cpp
  quest_chains.cpp
  narrator_ai.cpp
  narrator_pulse.cpp
)
