# Widget-free cell rules (Qt Core only).
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GridValueRules.h ${CMAKE_CURRENT_LIST_DIR}/GridValueRules.cpp)
# Grid model, delegates, tables, small widgets and the switch bar.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CComDataModel.h ${CMAKE_CURRENT_LIST_DIR}/CComDataModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/checkDelegete.h ${CMAKE_CURRENT_LIST_DIR}/checkDelegete.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpinBoxDelegate.h ${CMAKE_CURRENT_LIST_DIR}/SpinBoxDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridAccess.h ${CMAKE_CURRENT_LIST_DIR}/GridAccess.cpp)
