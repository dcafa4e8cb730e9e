# The Grand Exchange: its offers file.
dm_sources(
  exchange/ge_file.cpp
)
dm_sources(
  exchange/ge_trade.cpp
)
dm_sources(
  exchange/ge_list.cpp
)
dm_sources(
  exchange/ge_input.cpp
)
dm_sources(
  exchange/ge_typing.cpp
)
