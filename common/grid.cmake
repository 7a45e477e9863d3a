# Widget-free cell rules (Qt Core only).
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GridValueRules.h ${CMAKE_CURRENT_LIST_DIR}/GridValueRules.cpp)
# Grid model, delegates, tables, small widgets and the switch bar.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CComDataModel.h ${CMAKE_CURRENT_LIST_DIR}/CComDataModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/checkDelegete.h ${CMAKE_CURRENT_LIST_DIR}/checkDelegete.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpinBoxDelegate.h ${CMAKE_CURRENT_LIST_DIR}/SpinBoxDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridAccess.h ${CMAKE_CURRENT_LIST_DIR}/GridAccess.cpp)
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SwitchLayout.h ${CMAKE_CURRENT_LIST_DIR}/SwitchLayout.cpp)
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SwitchItem.h ${CMAKE_CURRENT_LIST_DIR}/SwitchEx.h ${CMAKE_CURRENT_LIST_DIR}/SwitchEx.cpp)
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SortClickRule.h ${CMAKE_CURRENT_LIST_DIR}/SortClickRule.cpp)
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DTableWidgetItem.h ${CMAKE_CURRENT_LIST_DIR}/DTableWidgetItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ITableWidgetItem.h ${CMAKE_CURRENT_LIST_DIR}/ITableWidgetItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CSortTableWidget.h ${CMAKE_CURRENT_LIST_DIR}/CSortTableWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrozenKeyItem.h ${CMAKE_CURRENT_LIST_DIR}/FrozenKeyItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XButtonDelegate.h ${CMAKE_CURRENT_LIST_DIR}/XButtonDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrozenColumnTableWidget.h ${CMAKE_CURRENT_LIST_DIR}/FrozenColumnTableWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CButtonGroup.h ${CMAKE_CURRENT_LIST_DIR}/CButtonGroup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CClickLabel.h ${CMAKE_CURRENT_LIST_DIR}/CClickLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorWidget.h ${CMAKE_CURRENT_LIST_DIR}/ColorWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CNavWidget.h ${CMAKE_CURRENT_LIST_DIR}/CNavWidget.cpp)
