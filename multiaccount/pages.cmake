# Multi-account order page.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CMultipleAccountTrade.h ${CMAKE_CURRENT_LIST_DIR}/CMultipleAccountTrade.cpp)
