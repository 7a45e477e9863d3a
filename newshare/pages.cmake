# New-share subscription page and its batch panel.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CNewStock.h ${CMAKE_CURRENT_LIST_DIR}/CNewStock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CNewStockWidget.h ${CMAKE_CURRENT_LIST_DIR}/CNewStockWidget.cpp
    ${CMAKE_SOURCE_DIR}/forms/CNewStock.ui ${CMAKE_SOURCE_DIR}/forms/CNewStockWidget.ui)
