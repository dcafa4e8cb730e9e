# The bank block's trade: the vault against the wallet.
dm_sources(
  bank.cpp
)
