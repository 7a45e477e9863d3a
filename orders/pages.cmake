# Orders panel, cancel page and the ordinary order page.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WrapLayout.h ${CMAKE_CURRENT_LIST_DIR}/WrapLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderGrid.h ${CMAKE_CURRENT_LIST_DIR}/OrderGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrdersPageKit.h ${CMAKE_CURRENT_LIST_DIR}/OrdersPageKit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderCancelBatch.h ${CMAKE_CURRENT_LIST_DIR}/OrderCancelBatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CWtWidget.h ${CMAKE_CURRENT_LIST_DIR}/CWtWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CancelOrder.h ${CMAKE_CURRENT_LIST_DIR}/CancelOrder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CWt.h ${CMAKE_CURRENT_LIST_DIR}/CWt.cpp
    ${CMAKE_SOURCE_DIR}/forms/CWtWidget.ui ${CMAKE_SOURCE_DIR}/forms/CancelOrder.ui)
