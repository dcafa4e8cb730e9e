# The language-model client and what asks it for text.
dm_sources(
  generate_json.cpp
  ollama_ai.cpp
  dialogue_prompt.cpp
  dialogue_fallbacks.cpp
  keyword_prompts.cpp
  action_block_prompt.cpp
)
