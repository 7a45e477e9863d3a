# Rules of the transfer page (Qt Core only): checks, confirmation, bank
# lists and the record grids' cells.
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TransferRules.h ${CMAKE_CURRENT_LIST_DIR}/TransferRules.cpp)
