# Multi-account order page.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CWTMsg.h ${CMAKE_CURRENT_LIST_DIR}/CWTMsg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMultipleAccountTrade.h ${CMAKE_CURRENT_LIST_DIR}/CMultipleAccountTrade.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMultipleAccountTradeAccounts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMultipleAccountTradeQueries.cpp
    ${CMAKE_SOURCE_DIR}/forms/CMultipleAccountTrade.ui)
