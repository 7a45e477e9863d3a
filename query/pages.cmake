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
