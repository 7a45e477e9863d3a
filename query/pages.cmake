# Account query pages.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CapitalStock.h ${CMAKE_CURRENT_LIST_DIR}/CapitalStock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistoryEntrust.h ${CMAKE_CURRENT_LIST_DIR}/HistoryEntrust.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistorySucceedTrade.h ${CMAKE_CURRENT_LIST_DIR}/HistorySucceedTrade.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Delivery.h ${CMAKE_CURRENT_LIST_DIR}/Delivery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AccountStatement.h ${CMAKE_CURRENT_LIST_DIR}/AccountStatement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PairNum.h ${CMAKE_CURRENT_LIST_DIR}/PairNum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Winning.h ${CMAKE_CURRENT_LIST_DIR}/Winning.cpp
)
# History query pages: the shared query road, and their rows and texts as
# data in the core library.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HistoryQueryPage.h ${CMAKE_CURRENT_LIST_DIR}/HistoryQueryPage.cpp
    ${CMAKE_SOURCE_DIR}/forms/HistoryEntrust.ui ${CMAKE_SOURCE_DIR}/forms/HistorySucceedTrade.ui
    ${CMAKE_SOURCE_DIR}/forms/PairNum.ui ${CMAKE_SOURCE_DIR}/forms/Winning.ui
    ${CMAKE_SOURCE_DIR}/forms/Delivery.ui ${CMAKE_SOURCE_DIR}/forms/AccountStatement.ui)
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HistoryRows.h ${CMAKE_CURRENT_LIST_DIR}/HistoryRows.cpp)
