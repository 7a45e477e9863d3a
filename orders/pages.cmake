# Orders panel, cancel page and the ordinary order page.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CWtWidget.h ${CMAKE_CURRENT_LIST_DIR}/CWtWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CancelOrder.h ${CMAKE_CURRENT_LIST_DIR}/CancelOrder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CWt.h ${CMAKE_CURRENT_LIST_DIR}/CWt.cpp)
