# The in-game currency: wallets, transfers and the treasury, mining, proposals, lotteries.
dm_sources(
  currency_wallets.cpp
  currency_transfers.cpp
  currency_mining.cpp
  currency_proposals.cpp
  currency_lottery.cpp
)
