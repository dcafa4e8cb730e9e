# The shop screen: its rules, picture and clicks.
dm_sources(
  shop/shop_rules.cpp
  shop/shop_panel.cpp
  shop/shop_clicks.cpp
)
