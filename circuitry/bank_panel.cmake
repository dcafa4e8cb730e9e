# The bank block's panel: the vault against the wallet.
dm_sources(
  bank_panel.cpp
)
