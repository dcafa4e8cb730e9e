# Stacks, the hotbar, the survival bag and its stations, descriptions.
dm_sources(
  item_stack.cpp
  item_notice.cpp
  hotbar.cpp
  bag.cpp
  stations.cpp
  imbue_table.cpp
  item_describe.cpp
  held_item.cpp
  paid_placements.cpp
)
