# The shop screen: its rules, picture and clicks.
dm_sources(
  shop/shop_rules.cpp
  shop/shop_panel.cpp
  shop/shop_clicks.cpp
)
# The bag screen's queued trade requests: answering them in order and reading
# their "BUY:"/"SELL:" rows.
dm_sources(
  shop/trade_requests.cpp
)
