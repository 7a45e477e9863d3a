# Order form and the order form with quote panel page.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CWtModule.h ${CMAKE_CURRENT_LIST_DIR}/CWtModule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CWtAndHqModule.h ${CMAKE_CURRENT_LIST_DIR}/CWtAndHqModule.cpp
    ${CMAKE_SOURCE_DIR}/forms/CWtModule.ui)
