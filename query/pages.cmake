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

# Funds and shares: the page's table dialogs, field meanings and grid, the
# request road they share, and their cell rules (Qt Core only).
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CTotalAssetTableWidget.h ${CMAKE_CURRENT_LIST_DIR}/CTotalAssetTableWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CBuyBackTableWidget.h ${CMAKE_CURRENT_LIST_DIR}/CBuyBackTableWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CAllStockWidget.h ${CMAKE_CURRENT_LIST_DIR}/CAllStockWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CFieldsMeaning.h ${CMAKE_CURRENT_LIST_DIR}/CFieldsMeaning.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueryGrid.h ${CMAKE_CURRENT_LIST_DIR}/QueryGrid.cpp
    ${CMAKE_SOURCE_DIR}/forms/CapitalStock.ui ${CMAKE_SOURCE_DIR}/forms/CTotalAssetTableWidget.ui
    ${CMAKE_SOURCE_DIR}/forms/CBuyBackTableWidget.ui ${CMAKE_SOURCE_DIR}/forms/CAllStockWidget.ui
    ${CMAKE_SOURCE_DIR}/forms/CFieldsMeaning.ui)
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FundsShareRows.h ${CMAKE_CURRENT_LIST_DIR}/FundsShareRows.cpp)
