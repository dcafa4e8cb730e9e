# The shop's rules and what its screen's presses do to the bag (the screen
# itself is in ui/items/).
dm_sources(
  shop/shop_rules.cpp
  shop/shop_listing.cpp
)
# The bag screen's queued trade requests: answering them in order and reading
# their "BUY:"/"SELL:" rows.
dm_sources(
  shop/trade_requests.cpp
)
